// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include "model/linkage.h"

/// True while the animation runs: each tick then advances the Angle slider.
extern bool running;

/// The Angle slider's maximum; a crank standing there wraps to 0 on the next tick.
inline constexpr int kAngleWrap = kAnglePositionMax;
/// Speed positions per whole degree of crank advance per tick.
inline constexpr int kSpeedDivisor = 10;
/// The Speed slider's largest position: 30 whole degrees a tick.
inline constexpr int kSpeedPositionMax = 300;
/// The Speed slider's position when the window opens: 3 whole degrees a tick.
inline constexpr int kSpeedPositionStart = 30;

/// The Angle position to set after one running tick: 0 from kAngleWrap, otherwise
/// anglePosition + speedPosition / kSpeedDivisor (truncating); the slider clamps the result.
int AdvanceAngle(int anglePosition, int speedPosition);
