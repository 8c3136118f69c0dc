// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Figures of the mechanism for one crank and rocker: its Grashof class and the ranges its
// links sweep through over one turn of the crank.
#pragma once

#include <string>
#include <string_view>

#include "model/transmission_angle.h"

/// The four bars of the loop, in model units.
struct FourBar {
    double crank;    ///< O-P, LEN1.
    double coupler;  ///< P to the rocker joint G, 30.
    double rocker;   ///< Q-G, LEN2.
    double ground;   ///< O-Q, the fixed bar between the pivots.
};

/// How a four-bar moves, by the Grashof condition.
enum class FourBarClass {
    crankRocker,   ///< The crank is the shortest bar: it turns fully, the rocker swings.
    rockerCrank,   ///< The rocker is the shortest bar: it turns fully, the crank swings.
    doubleCrank,   ///< The ground is the shortest bar: crank and rocker both turn fully.
    doubleRocker,  ///< The coupler is the shortest bar: crank and rocker both swing.
    changePoint,   ///< s + l = p + q: the bars can all fall into one line.
    tripleRocker,  ///< s + l > p + q (not Grashof): no bar turns fully.
};

/// The bars of the Velto loop for a crank length and a rocker length.
FourBar veltoBars(int len1, int len2);

/// True when s + l <= p + q, s and l the shortest and longest bar, p and q the other two.
bool isGrashof(const FourBar& bars);

/// Classifies by the Grashof condition and by which bar is the shortest (on a tie, the first
/// of crank, rocker, ground, coupler).
FourBarClass classifyFourBar(const FourBar& bars);

/// The class's name as the report prints it: "crank-rocker", "double-crank", ...
std::string_view className(FourBarClass linkageClass);

/// The least and greatest value of one figure over a sweep, and the first ANGLE of each.
struct SweepRange {
    double min = 0;
    int minAngle = 0;
    double max = 0;
    int maxAngle = 0;

    /// max - min.
    double span() const { return max - min; }
};

/// The report for one LEN1 and LEN2, from solving every ANGLE of one crank turn.
struct MechanismReport {
    int len1 = 0;
    int len2 = 0;
    int firstAngle = 0;  ///< The sweep's first ANGLE.
    int lastAngle = 0;   ///< The sweep's last ANGLE.
    FourBar bars{};
    FourBarClass linkageClass = FourBarClass::crankRocker;
    SweepRange rockerAngle;        ///< Degrees, of Q-G from straight down, counterclockwise.
    SweepRange transmissionAngle;  ///< Degrees, 0 to 180, between G-P and G-Q at the joint G.
    /// The largest distance of the transmission angle from 90 degrees, and its first ANGLE.
    double transmissionDeviation = 0;
    int transmissionDeviationAngle = 0;
    SweepRange couplerPointX;  ///< Model units, of H.
    SweepRange couplerPointY;  ///< Model units, of H.
    SweepRange followerAngle;  ///< Degrees, of T-K from straight up, counterclockwise.
};

/// True when the transmission angle leaves kTransmissionAngleLeast to
/// kTransmissionAngleGreatest somewhere in the sweep.
bool transmissionOutsideLimits(const MechanismReport& report);

/// Sweeps the solver over kTurnAngles for LEN1 and LEN2 (within the slider ranges).
MechanismReport analyseMechanism(int len1, int len2);

/// The report as aligned text with units, ending in a newline.
std::string reportText(const MechanismReport& report);

/// The report as one JSON object, numbers at full double precision, ending in a newline.
std::string reportJson(const MechanismReport& report);
