// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/mechanism_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "model/linkage.h"
#include "model/linkage_params.h"
#include "tools/json_writer.h"
#include "tools/number_text.h"
#include "tools/pose_args.h"

namespace {

// Classifies a four-bar from its bar lengths, follows its joints through a crank turn and prints
// the findings as text or JSON. analyseMechanism solves one pose per whole degree and folds each
// into running ranges, so both printers work from the finished report without solving again. Both
// walk the kFigures table, which keeps the swept ranges in the same order in either output. The
// classification and the printed Grashof sums rest on the same sorted bar lengths.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

/// Degrees to the millionth of a degree, the most an angle measured from the single-precision
/// pose holds (its coordinates near 50 are good to about 4e-6). The C library's atan2 and acos
/// differ in the last bit between Linux and Windows; rounded, the report is the same on both.
double microdegrees(double degrees) {
    // Scales to millionths, rounds and scales back: 52.12345678 becomes 52123456.78, then
    // 52123457, then 52.123457.
    return std::round(degrees * 1e6) / 1e6;
}

double degreesOfPose(double radians) {
    return microdegrees(radians * kDegreesPerRadian);
}

/// Widens the figure's range to take in value, seen at angle.
void include(SweepRange& range, bool first, double value, int angle) {
    // The zeros a SweepRange starts with are not values seen: without first, a figure running from
    // 20 to 60 would keep a minimum of 0. The comparisons are strict, so a value met again later
    // leaves the earlier angle in place.
    if (first || value < range.min) {
        range.min = value;
        range.minAngle = angle;
    }
    if (first || value > range.max) {
        range.max = value;
        range.maxAngle = angle;
    }
}

/// The bars in increasing length; equal lengths keep the crank, rocker, ground, coupler order.
std::array<double, 4> sortedLengths(const FourBar& bars) {
    std::array<double, 4> lengths{bars.crank, bars.rocker, bars.ground, bars.coupler};
    std::stable_sort(lengths.begin(), lengths.end());
    return lengths;
}

struct FigureRow {
    std::string_view name;  ///< As the text report prints it.
    std::string_view key;   ///< As the JSON report spells it.
    std::string_view unit;  ///< "deg" or "model".
    // A pointer to member, so that one constant table serves whichever report is being printed,
    // through report.*row.range.
    SweepRange MechanismReport::*range;
};

// Row order is output order. reportJson also tests the unit and rounds the span of a "deg" row, so
// respelling it changes numbers as well as labels.
constexpr std::array kFigures{
    FigureRow{"rocker angle", "rockerAngle", "deg", &MechanismReport::rockerAngle},
    FigureRow{"transmission angle", "transmissionAngle", "deg",
              &MechanismReport::transmissionAngle},
    FigureRow{"coupler point H, x", "couplerPointX", "model", &MechanismReport::couplerPointX},
    FigureRow{"coupler point H, y", "couplerPointY", "model", &MechanismReport::couplerPointY},
    FigureRow{"follower angle", "followerAngle", "deg", &MechanismReport::followerAngle},
};

}  // namespace

FourBar veltoBars(int len1, int len2) {
    const Point q = kLinkageParams.rockerPivot;
    // Filled by position: crank, coupler, rocker, ground. G sits halfway along the coupler, so
    // half its length is the bar of the loop. The ground is the distance of Q from the origin: for
    // (30, 25) the root of 900 + 625, about 39.051.
    return {static_cast<double>(len1), kLinkageParams.couplerLength * 0.5,
            // sqrt, unlike hypot, is correctly rounded everywhere.
            static_cast<double>(len2), std::sqrt(static_cast<double>(q.x) * q.x + q.y * q.y)};
}

bool isGrashof(const FourBar& bars) {
    const std::array<double, 4> l = sortedLengths(bars);
    // Equality counts as Grashof, so a change-point linkage gives true. Bars 10, 25, 30 and 39.051
    // compare 49.051 with 55 and pass.
    return l[0] + l[3] <= l[1] + l[2];
}

FourBarClass classifyFourBar(const FourBar& bars) {
    const std::array<double, 4> l = sortedLengths(bars);
    const double shortAndLong = l[0] + l[3];
    const double others = l[1] + l[2];
    if (shortAndLong > others) {
        return FourBarClass::tripleRocker;
    }
    // Bars 3, 4, 5 and 6 end here, as 3 + 6 equals 4 + 5. The test has no tolerance: sums that
    // differ in the last bit fall into another class.
    if (shortAndLong == others) {
        return FourBarClass::changePoint;
    }
    // l[0] is an unchanged copy of one bar, so exact comparison finds it. The order of these tests
    // settles ties: crank and rocker both 20, the others longer, give crank-rocker.
    if (bars.crank == l[0]) {
        return FourBarClass::crankRocker;
    }
    if (bars.rocker == l[0]) {
        return FourBarClass::rockerCrank;
    }
    return bars.ground == l[0] ? FourBarClass::doubleCrank : FourBarClass::doubleRocker;
}

std::string_view className(FourBarClass linkageClass) {
    switch (linkageClass) {
        case FourBarClass::crankRocker:
            return "crank-rocker";
        case FourBarClass::rockerCrank:
            return "rocker-crank";
        case FourBarClass::doubleCrank:
            return "double-crank";
        case FourBarClass::doubleRocker:
            return "double-rocker";
        case FourBarClass::changePoint:
            return "change-point";
        case FourBarClass::tripleRocker:
            break;
    }
    return "triple-rocker";
}

MechanismReport analyseMechanism(int len1, int len2) {
    MechanismReport report;
    report.len1 = len1;
    report.len2 = len2;
    report.firstAngle = kTurnAngles.min;
    report.lastAngle = kTurnAngles.max;
    report.bars = veltoBars(len1, len2);
    report.linkageClass = classifyFourBar(report.bars);

    const double qx = kLinkageParams.rockerPivot.x;
    const double qy = kLinkageParams.rockerPivot.y;
    LinkageState s;
    for (int angle = report.firstAngle; angle <= report.lastAngle; ++angle) {
        SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), s);
        const bool first = angle == report.firstAngle;
        // G is the joint of coupler and rocker; the rocker hangs from Q, so its angle is
        // measured from straight down.
        const double rockerX = s.rockerEnd.x - qx;
        const double rockerY = s.rockerEnd.y - qy;
        // With (x, -y) as arguments, straight down gives 0 and a rocker pointing right gives 90;
        // an offset of (10, -10) from Q gives 45.
        include(report.rockerAngle, first, degreesOfPose(std::atan2(rockerX, -rockerY)), angle);
        // Rounded before any comparison, so that the ANGLE recorded for an extreme does not hinge
        // on the last bit of a library result.
        const double transmission = microdegrees(TransmissionAngle(s));
        include(report.transmissionAngle, first, transmission, angle);
        // Either end of the range may be the worse one: 52.5 lies 37.5 from 90, while 120 lies
        // only 30 away. The first pose is taken regardless, so the angle is set even when the
        // distance is 0.
        if (first || std::abs(transmission - 90) > report.transmissionDeviation) {
            report.transmissionDeviation = microdegrees(std::abs(transmission - 90));
            report.transmissionDeviationAngle = angle;
        }
        include(report.couplerPointX, first, s.couplerPoint.x, angle);
        include(report.couplerPointY, first, s.couplerPoint.y, angle);
        include(report.followerAngle, first, degreesOfPose(s.followerAngle), angle);
    }
    return report;
}

bool transmissionOutsideLimits(const MechanismReport& report) {
    // The two ends are enough: the rest of the sweep lies between them, and the limits bound one
    // unbroken interval.
    return TransmissionAngleOutsideLimits(report.transmissionAngle.min) ||
           TransmissionAngleOutsideLimits(report.transmissionAngle.max);
}

std::string reportText(const MechanismReport& report) {
    const FourBar& b = report.bars;
    const std::array<double, 4> l = sortedLengths(b);
    const bool grashof = isGrashof(b);
    std::string text = "velto-pose --report " + std::to_string(report.len1) + " " +
                       std::to_string(report.len2) + ": one crank turn, ANGLE " +
                       std::to_string(report.firstAngle) + " to " +
                       std::to_string(report.lastAngle) + "\n";
    text += "bars (model units)  crank " + shortDecimal(b.crank) + ", coupler to rocker joint " +
            shortDecimal(b.coupler) + ", rocker " + shortDecimal(b.rocker) + ", ground " +
            shortDecimal(b.ground) + "\n";
    // Shortest plus longest stands against the middle two: crank 10 and rocker 25 print
    // "crank-rocker (Grashof: 10 + 39.051 <= 25 + 30)".
    text += "class               " + std::string(className(report.linkageClass)) + " (" +
            (grashof ? "Grashof: " : "not Grashof: ") + shortDecimal(l[0]) + " + " +
            shortDecimal(l[3]) + (grashof ? " <= " : " > ") + shortDecimal(l[1]) + " + " +
            shortDecimal(l[2]) + ")\n\n";

    char line[160];
    // These widths (20, 6, then five of 10) must match the row format below, or the headings leave
    // their columns.
    std::snprintf(line, sizeof line, "%-20s%-6s%10s%10s%10s%10s%10s\n", "figure", "unit", "min",
                  "at ANGLE", "max", "at ANGLE", "span");
    text += line;
    for (const FigureRow& row : kFigures) {
        const SweepRange& r = report.*row.range;
        // A string_view need not end in a null, so its length goes in as the precision, cast
        // because .* reads an int.
        std::snprintf(line, sizeof line, "%-20.*s%-6.*s%10.3f%10d%10.3f%10d%10.3f\n",
                      static_cast<int>(row.name.size()), row.name.data(),
                      static_cast<int>(row.unit.size()), row.unit.data(), r.min, r.minAngle, r.max,
                      r.maxAngle, r.span());
        text += line;
    }
    // Both dead lines, 0 and 180, are 90 from the best angle, so a worst distance of 37.5 leaves
    // 52.5.
    std::snprintf(line, sizeof line,
                  "\ntransmission angle, worst: %.3f deg from 90 at ANGLE %d (%.3f deg from a dead "
                  "line)\n",
                  report.transmissionDeviation, report.transmissionDeviationAngle,
                  90 - report.transmissionDeviation);
    text += line;
    if (transmissionOutsideLimits(report)) {
        const SweepRange& t = report.transmissionAngle;
        // Names only the end farther from 90, the maximum on a tie: a range of 35 to 130 reports
        // 35, since 40 is less than 55.
        const bool high = t.max - 90 >= 90 - t.min;
        std::snprintf(line, sizeof line,
                      "warning: the transmission angle reaches %.3f deg at ANGLE %d, outside %g to "
                      "%g\n",
                      high ? t.max : t.min, high ? t.maxAngle : t.minAngle, kTransmissionAngleLeast,
                      kTransmissionAngleGreatest);
        text += line;
    }
    text +=
        "\n"
        "O crank pivot (0, 0), Q rocker pivot (30, 25), T follower pivot (60, -10); P crank pin,\n"
#if defined(_WIN32)
        "G rocker joint, H coupler point, K follower tip.\n"
#else
        "G rocker joint, H coupler point, K follower tip (velto-pose(1) has the table).\n"
#endif
        "rocker angle: the rocker Q-G from straight down, counterclockwise.\n"
        "transmission angle: between the coupler G-P and the rocker G-Q at their joint G;\n"
        "  90 drives the rocker best, 0 and 180 are dead lines.\n"
        "follower angle: the rod T-K from straight up, counterclockwise.\n"
        "at ANGLE: the first crank angle, in whole degrees, where the figure is reached.\n";
    return text;
}

std::string reportJson(const MechanismReport& report) {
    const FourBar& b = report.bars;
    // Members are written in the order they are added, and objects get their own lines: grashof
    // and class share one because they are added back to back.
    ReportJson json = {{"len1", report.len1},
                       {"len2", report.len2},
                       {"firstAngle", report.firstAngle},
                       {"lastAngle", report.lastAngle}};
    json["bars"] = {
        {"crank", b.crank}, {"coupler", b.coupler}, {"rocker", b.rocker}, {"ground", b.ground}};
    json["grashof"] = isGrashof(b);
    json["class"] = className(report.linkageClass);
    for (const FigureRow& row : kFigures) {
        const SweepRange& r = report.*row.range;
        // A span of angles to the millionth of a degree its ends have; of model units as the
        // single-precision ends' difference comes.
        const double span = row.unit == "deg" ? microdegrees(r.span()) : r.span();
        json[std::string(row.key)] = {{"unit", row.unit},       {"min", r.min},
                                      {"minAngle", r.minAngle}, {"max", r.max},
                                      {"maxAngle", r.maxAngle}, {"span", span}};
    }
    json["transmissionDeviation"] = {{"unit", "deg"},
                                     {"max", report.transmissionDeviation},
                                     {"maxAngle", report.transmissionDeviationAngle}};
    json["transmissionLimits"] = {
        {"unit", "deg"}, {"min", kTransmissionAngleLeast}, {"max", kTransmissionAngleGreatest}};
    json["transmissionOutsideLimits"] = transmissionOutsideLimits(report);
    std::string text;
    appendJsonLines(text, json);
    return text;
}
