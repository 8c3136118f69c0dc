// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "render/values_readout.h"

#include <cstdio>

#include "model/animation.h"
#include "model/transmission_angle.h"

// Prints the slider values as given and derives only the transmission angle from the pose, so both
// arguments must belong to the same tick.
std::string ValuesReadoutText(const ReadoutValues& values, const LinkageState& pose) {
    const double transmission = TransmissionAngle(pose);
    char text[256];
    // The limit test gets the unrounded angle, so one that prints as 40.0 can still carry the
    // mark.
    std::snprintf(text, sizeof text,
                  "Angle %d\xc2\xb0\nLen 1 %d\nLen 2 %d\nSpeed %d\xc2\xb0 a tick\n"
                  "Transmission angle %.1f\xc2\xb0%s",
                  values.angle, values.len1, values.len2, values.speedPosition / kSpeedDivisor,
                  transmission,
                  TransmissionAngleOutsideLimits(transmission) ? kOutsideLimitsMark : "");
    return text;
}
