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

/// Pixels the drawing area's left edge lies right of the client rectangle's.
inline constexpr int kDrawingAreaInsetLeft = 5;
/// Pixels the drawing area's top edge lies below the client rectangle's.
inline constexpr int kDrawingAreaInsetTop = 70;
/// Pixels the drawing area's right edge lies left of the client rectangle's.
inline constexpr int kDrawingAreaInsetRight = 100;
/// Pixels the drawing area's bottom edge lies above the client rectangle's.
inline constexpr int kDrawingAreaInsetBottom = 5;

/// The part of the dialog's client rectangle (device pixels) that holds the picture; Rect is any
/// type with int members left, top, right and bottom, y growing downward.
template <class Rect>
constexpr Rect DrawingArea(Rect client) {
    Rect area = client;
    area.left += kDrawingAreaInsetLeft;
    area.top += kDrawingAreaInsetTop;
    area.right -= kDrawingAreaInsetRight;
    area.bottom -= kDrawingAreaInsetBottom;
    return area;
}
