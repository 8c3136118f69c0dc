// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The limit program's model: velto's starting lengths and speed.
#pragma once

#include "model/animation.h"
#include "model/linkage.h"
#include "model/linkage_state.h"

/// Angle's step per tick at the starting speed.
inline constexpr int kAngleStep = kSpeedPositionStart / kSpeedDivisor;

/// The pose at an Angle position with velto's starting Len 1 and Len 2.
inline LinkageState PoseAt(int anglePosition) {
    LinkageState pose;
    SolveLinkage(anglePosition, 5, 20, pose);
    return pose;
}
