// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include "model/point.h"

/// A solved pose of the mechanism: positions in model units, angles in radians.
struct LinkageState {
    Point crankPivot;         ///< O; never written by the solver, so (0, 0) for good.
    Point crankPin;           ///< P, end of the crank and start of the coupler.
    Point rockerEnd;          ///< G, free end of the rocker, at the coupler's midpoint.
    Point couplerPoint;       ///< H, far end of the coupler, 60 from P.
    Point followerTip;        ///< K, free end of the follower rod.
    float couplerAngle = 0;   ///< theta, the coupler's direction from the +x axis.
    float followerAngle = 0;  ///< phi, the follower's direction counterclockwise from +y.

    /// Exact comparison of every field.
    friend constexpr bool operator==(const LinkageState&, const LinkageState&) = default;
};

/// The one process-wide pose: all zero until the first solve, written only by SolveLinkage.
extern LinkageState g_linkageState;
