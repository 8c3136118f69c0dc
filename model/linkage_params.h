// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include "model/point.h"

/// The fixed geometry of the mechanism; lengths and pivots in model units.
struct LinkageParams {
    Point rockerPivot;           ///< Q, the rocker's fixed pivot.
    Point followerPivot;         ///< T, the follower rod's fixed pivot.
    float couplerLength;         ///< Coupler length; the rocker joint is at half of it.
    float couplerPointDistance;  ///< Distance of the coupler point H from the crank pin P.
    float followerLength;        ///< Length of the follower rod T-K.
    float pi;                    ///< The value used for pi: 3.1415, not 3.14159...
    float degreeFactor;          ///< 1/180; with pi, converts whole degrees to radians.
};

/// The one set of constants the mechanism is built from.
inline constexpr LinkageParams kLinkageParams{{30, 25}, {60, -10}, 60, 60, 40, 3.1415f, 1.0f / 180};
