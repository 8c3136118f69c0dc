// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The transmission angle of a pose: how squarely the coupler drives the rocker at their joint.
#pragma once

#include "model/linkage_state.h"

/// The transmission angle the usual design rule keeps to, in degrees: outside it the coupler
/// pushes the rocker too near its own line to drive it well.
inline constexpr double kTransmissionAngleLeast = 40;
inline constexpr double kTransmissionAngleGreatest = 140;

/// The angle at the joint G between the coupler G-P and the rocker G-Q (Q the rocker pivot),
/// in degrees, 0 to 180, in double precision from the pose's single-precision points.
double TransmissionAngle(const LinkageState& pose);

/// True when degrees lies outside kTransmissionAngleLeast to kTransmissionAngleGreatest.
bool TransmissionAngleOutsideLimits(double degrees);
