// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "model/linkage.h"

#include <algorithm>
#include <cmath>

#include "model/linkage_params.h"

namespace {

// Holds v to [lo, hi]; a NaN fails the first comparison and becomes lo.
float HoldToRange(float v, float lo, float hi) {
    return v >= lo ? (v <= hi ? v : hi) : lo;
}

}  // namespace

// Intermediates are doubles; every value the pose keeps, and dx, dy and kappa, is rounded to
// float the moment it is formed, and later steps use the rounded value.
void SolveLinkage(int anglePosition, float crankLength, float rockerLength, LinkageState& state) {
    const LinkageParams& params = kLinkageParams;
    const double qx = params.rockerPivot.x;
    const double qy = params.rockerPivot.y;
    const double tx = params.followerPivot.x;
    const double ty = params.followerPivot.y;
    // Outside the sliders' ranges the loop may not close (a negative radicand below), the
    // half-angle or follower denominator may reach zero, and large angles lose their degrees.
    // Holding the inputs to the ranges keeps every step defined and leaves in-range inputs
    // untouched, bit for bit.
    anglePosition = std::clamp(anglePosition, kAnglePositionMin, kAnglePositionMax);
    const double l1 = HoldToRange(crankLength, kCrankLengthMin, kCrankLengthMax);
    const double l2 = HoldToRange(rockerLength, kRockerLengthMin, kRockerLengthMax);
    const double coupler = params.couplerLength;

    // With pi = 3.1415f a degree is 0.0174527781... rad, so 90 and 180 miss the axes slightly
    // and 720 falls 0.00037 short of two turns.
    const double alpha = anglePosition * (static_cast<double>(params.pi) * params.degreeFactor);
    const double pinX = l1 * std::cos(alpha);
    const double pinY = l1 * std::sin(alpha);
    state.crankPin = {static_cast<float>(pinX), static_cast<float>(pinY)};

    // The offsets to the rocker pivot come from the unrounded pin, not the stored one.
    const double dx = static_cast<float>(qx - pinX);
    const double dy = static_cast<float>(qy - pinY);

    // The joint M = P + 30 (cos theta, sin theta) at distance L2 from Q reduces to
    // dx cos theta + dy sin theta = kappa.
    const double kappa =
        static_cast<float>((coupler * coupler * 0.25 + dx * dx + dy * dy - l2 * l2) / coupler);

    // Half-angle substitution t = tan(theta / 2). The minus root puts M to the right of the line
    // from P toward Q, so the rocker hangs below its pivot.
    const double theta = static_cast<float>(
        2 * std::atan((dy - std::sqrt(dx * dx + dy * dy - kappa * kappa)) / (kappa + dx)));
    state.couplerAngle = static_cast<float>(theta);

    // r = (M.x - Q.x) / L2 is the sine of the rocker's swing from straight down, so its end lies
    // at Q + L2 (r, -sqrt(1 - r^2)), which is M itself.
    const double r = (pinX + (coupler * 0.5) * std::cos(theta) - qx) / l2;
    state.rockerEnd = {static_cast<float>(qx + l2 * r),
                       static_cast<float>(qy - l2 * std::sqrt(1 - r * r))};

    const double reach = params.couplerPointDistance;
    const double hx = static_cast<float>(state.crankPin.x + reach * std::cos(theta));
    const double hy = static_cast<float>(state.crankPin.y + reach * std::sin(theta));
    state.couplerPoint = {static_cast<float>(hx), static_cast<float>(hy)};

    // The one-argument arctangent keeps the rod on T's upper side: it points at H while H is
    // above T, which holds for every slider setting (H.y >= -9.94).
    const double phi = static_cast<float>(std::atan((tx - hx) / (hy - ty)));
    state.followerAngle = static_cast<float>(phi);

    const double rod = params.followerLength;
    state.followerTip = {static_cast<float>(tx - rod * std::sin(phi)),
                         static_cast<float>(ty + rod * std::cos(phi))};
}

void SolveLinkage(int anglePosition, float crankLength, float rockerLength) {
    SolveLinkage(anglePosition, crankLength, rockerLength, g_linkageState);
}
