// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The window's readout of the values a pose was solved with, and its transmission angle.
#pragma once

#include <string>

#include "model/linkage_state.h"

/// The figures of one tick, as the sliders gave them and the solver took them.
struct ReadoutValues {
    int angle = 0;          ///< The Angle slider's position the pose was solved at: degrees.
    int len1 = 0;           ///< Len 1, model units.
    int len2 = 0;           ///< Len 2, model units.
    int speedPosition = 0;  ///< The Speed slider's position: kSpeedDivisor a degree a tick.
};

/// The mark under a transmission angle outside kTransmissionAngleLeast to
/// kTransmissionAngleGreatest (UTF-8), a line of its own so that the readout stays narrow
/// enough to clear the rocker's support.
inline constexpr const char* kOutsideLimitsMark =
    "\n(!) outside 40\xc2\xb0\xe2\x80\x93"
    "140\xc2\xb0";

/// The readout's text (UTF-8), one figure a line: "Angle 90°", "Len 1 5", "Len 2 20",
/// "Speed 3° a tick" (whole degrees, as the crank advances), "Transmission angle 63.2°" (at G,
/// TransmissionAngle(pose), one decimal), then kOutsideLimitsMark when it lies outside the
/// design rule's limits: "(!) outside 40°–140°", in characters every dialog font has.
std::string ValuesReadoutText(const ReadoutValues& values, const LinkageState& pose);
