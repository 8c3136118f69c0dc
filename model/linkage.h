// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include "model/linkage_state.h"

/// The least anglePosition the solver takes, in whole degrees (the Angle slider's minimum).
inline constexpr int kAnglePositionMin = 0;
/// The greatest anglePosition the solver takes: two turns (the Angle slider's maximum).
inline constexpr int kAnglePositionMax = 720;
/// The shortest crank the solver takes, in model units (the Len 1 slider's minimum).
inline constexpr float kCrankLengthMin = 1;
/// The longest crank the solver takes (the Len 1 slider's maximum).
inline constexpr float kCrankLengthMax = 10;
/// The shortest rocker the solver takes, in model units (the Len 2 slider's minimum).
inline constexpr float kRockerLengthMin = 20;
/// The longest rocker the solver takes (the Len 2 slider's maximum).
inline constexpr float kRockerLengthMax = 25;

/// Solves the pose for a crank angle in whole degrees (0 to 720), a crank length (1 to 10) and a
/// rocker length (20 to 25), writing every field of `state` except crankPivot. An input outside
/// its range is held to the nearer end, as the matching slider holds its position, and a NaN
/// length counts as its range's least value; so every input, infinities and NaN included, gives
/// a pose of finite numbers that the sliders could also have asked for. Within the ranges,
/// fractional lengths included, the loop always closes and no denominator reaches zero.
void SolveLinkage(int anglePosition, float crankLength, float rockerLength, LinkageState& state);

/// Solves the pose as above into the process-wide g_linkageState.
void SolveLinkage(int anglePosition, float crankLength, float rockerLength);
