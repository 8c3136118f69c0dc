// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "model/animation.h"

bool running = false;

int AdvanceAngle(int anglePosition, int speedPosition) {
    if (anglePosition == kAngleWrap) {
        return 0;
    }
    return anglePosition + speedPosition / kSpeedDivisor;
}
