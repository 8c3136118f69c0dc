// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "model/transmission_angle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/linkage_params.h"

// Works out the angle at the rocker joint from a solved pose's points, not its stored angles, and
// checks such an angle against the design limits.
double TransmissionAngle(const LinkageState& pose) {
    // Both vectors run toward the joint; reversing both leaves the angle unchanged.
    const double rockerX = pose.rockerEnd.x - static_cast<double>(kLinkageParams.rockerPivot.x);
    const double rockerY = pose.rockerEnd.y - static_cast<double>(kLinkageParams.rockerPivot.y);
    const double couplerX = pose.rockerEnd.x - static_cast<double>(pose.crankPin.x);
    const double couplerY = pose.rockerEnd.y - static_cast<double>(pose.crankPin.y);
    // Dot product over the product of lengths: perpendicular links give 0, hence 90 degrees.
    const double cosine = (couplerX * rockerX + couplerY * rockerY) /
                          std::sqrt((couplerX * couplerX + couplerY * couplerY) *
                                    (rockerX * rockerX + rockerY * rockerY));
    // Rounding can carry the cosine of a straight joint just past 1.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * (180.0 / std::numbers::pi);
}

bool TransmissionAngleOutsideLimits(double degrees) {
    // The limits themselves pass: 40 and 140 give false, 39.9 true.
    return degrees < kTransmissionAngleLeast || degrees > kTransmissionAngleGreatest;
}
