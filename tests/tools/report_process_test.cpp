// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose --report run as a process: its figures against a sweep of the solver made here,
// by other formulas than the tool's.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "tests/tools/process_runner.h"

namespace {

// Runs the program at VELTO_POSE_PATH with --report for a table of length pairs and checks what it
// prints. SweepOf calls SolveLinkage at 360 whole angles and keeps one series for each quantity;
// kFigures joins a series to its JSON key and its table name, so both tests loop over the same
// figures. One test parses the captured stdout as JSON, the other reads it as lines of text. The
// expected poses come from SolveLinkage itself, so what is tested is the figures drawn from the
// poses, not the solver.
const std::string kPose = VELTO_POSE_PATH;
constexpr double kDegrees = 180.0 / std::numbers::pi;

// One figure at each ANGLE of the turn.
struct Values {
    // The index is the ANGLE: SweepOf takes one value for each ANGLE, starting at 0. The tests
    // rely on this when they look up a reported ANGLE or turn an iterator into one. min() and
    // max() dereference the result, so the series must not be empty.
    std::vector<double> at;
    void take(double v) { at.push_back(v); }
    double min() const { return *std::min_element(at.begin(), at.end()); }
    double max() const { return *std::max_element(at.begin(), at.end()); }
};

struct Sweep {
    Values rocker, transmission, hx, hy, follower;
};

// One crank turn, ANGLE 0 to 359. The rocker's angle from straight down comes from the arc
// cosine with the side's sign, the transmission angle from the law of cosines in P, G, Q.
Sweep SweepOf(int len1, int len2) {
    Sweep sweep;
    const double qx = 30;
    const double qy = 25;
    for (int angle = 0; angle <= 359; ++angle) {
        // Declared inside the loop, so no pose carries over from the previous ANGLE.
        LinkageState s;
        SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), s);
        // Widened to double before any formula, so the arithmetic below adds next to no error to
        // the pose's own precision.
        const double gx = s.rockerEnd.x;
        const double gy = s.rockerEnd.y;
        const double px = s.crankPin.x;
        const double py = s.crankPin.y;
        const double rocker = std::hypot(gx - qx, gy - qy);
        const double coupler = std::hypot(gx - px, gy - py);
        const double across = std::hypot(px - qx, py - qy);
        // acos alone gives 0 to 180 and cannot tell left from right, so the sign is taken from gx
        // - qx. With G at (20, 25) and Q at (30, 25), rocker is 10, acos(0 / 10) is 90 degrees,
        // and the negative side makes it -90.
        sweep.rocker.take(std::copysign(std::acos((qy - gy) / rocker), gx - qx) * kDegrees);
        // The angle at G, opposite the side from P to Q. Sides of 3 and 4 with 5 across give (9 +
        // 16 - 25) / 24 = 0, hence 90 degrees.
        sweep.transmission.take(std::acos((rocker * rocker + coupler * coupler - across * across) /
                                          (2 * rocker * coupler)) *
                                kDegrees);
        sweep.hx.take(s.couplerPoint.x);
        sweep.hy.take(s.couplerPoint.y);
        sweep.follower.take(s.followerAngle * kDegrees);
    }
    return sweep;
}

double Number(const QJsonValue& v) {
    EXPECT_TRUE(v.isDouble());
    // A value that is not a number becomes NaN, which fails the later comparisons and range checks
    // too, so it can never pass as a real 0.
    return v.toDouble(NAN);
}

QJsonValue Member(const QJsonValue& object, std::string_view key) {
    // toObject() gives an empty object for anything that is not one, so a nested lookup through a
    // missing key records another failure instead of crashing.
    const QJsonValue value = object.toObject().value(QString::fromUtf8(key));
    if (value.isUndefined()) {
        ADD_FAILURE() << "no key " << key;
    }
    return value;
}

struct Lengths {
    int len1;
    int len2;
};

// Both tests expect each pair to be reported as a crank-rocker, so a pair of another class cannot
// be added here.
const Lengths kLengths[] = {{1, 20}, {5, 20}, {10, 20}, {3, 24}, {10, 25}, {1, 25}};

// Angles are written to the microdegree, so that the C library's last bit (atan2, acos differ
// between Linux and Windows) never shows.
constexpr double kHalfMicrodegree = 0.5e-6;
bool IsWholeMicrodegrees(double degrees) {
    const double micro = degrees * 1e6;
    // The margin, a thousandth of a microdegree, allows for binary fractions. 40.1234567 degrees
    // is 40123456.7 microdegrees, 0.3 from a whole number, and is refused.
    return std::abs(micro - std::round(micro)) < 1e-3;
}

struct Figure {
    const char* key;
    const char* textName;
    // A pointer to member, applied as sweep.*f.values, so one constant table serves the sweep of
    // any length pair.
    Values Sweep::*values;
};

const Figure kFigures[] = {
    {"rockerAngle", "rocker angle", &Sweep::rocker},
    {"transmissionAngle", "transmission angle", &Sweep::transmission},
    {"couplerPointX", "coupler point H, x", &Sweep::hx},
    {"couplerPointY", "coupler point H, y", &Sweep::hy},
    {"followerAngle", "follower angle", &Sweep::follower},
};

TEST(VeltoPoseReport, JsonFiguresMatchASweepOfTheSolver) {
    for (const Lengths& l : kLengths) {
        SCOPED_TRACE(std::to_string(l.len1) + " " + std::to_string(l.len2));
        const ProcessResult r = runProcess(
            kPose, {"--report", std::to_string(l.len1), std::to_string(l.len2), "--json"});
        // ASSERT leaves the whole test, so the remaining pairs are not tried after a failed run;
        // the trace names the pair.
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.err, "");
        QJsonParseError error{};
        const QJsonDocument parsed = QJsonDocument::fromJson(
            QByteArray(r.out.data(), static_cast<qsizetype>(r.out.size())), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out;
        ASSERT_TRUE(parsed.isObject()) << r.out;
        const QJsonValue doc(parsed.object());
        EXPECT_EQ(Member(doc, "class").toString().toStdString(), "crank-rocker");
        ASSERT_TRUE(Member(doc, "grashof").isBool());
        EXPECT_TRUE(Member(doc, "grashof").toBool());
        EXPECT_EQ(Number(Member(doc, "len1")), l.len1);
        EXPECT_EQ(Number(Member(doc, "firstAngle")), 0);
        EXPECT_EQ(Number(Member(doc, "lastAngle")), 359);
        // The ground bar's length is the distance of (30, 25), the Q of SweepOf, from the origin:
        // 900 + 625 = 1525.
        EXPECT_NEAR(Number(Member(Member(doc, "bars"), "ground")), std::sqrt(1525.0), 1e-12);
        const Sweep sweep = SweepOf(l.len1, l.len2);
        // The worst distance from 90 degrees, where it is, and whether it leaves 40 to 140.
        const std::vector<double>& mu = sweep.transmission.at;
        // max_element keeps the first of equal elements, so on a tie the smallest ANGLE is the one
        // expected.
        const auto worst = std::max_element(mu.begin(), mu.end(), [](double a, double b) {
            return std::abs(a - 90) < std::abs(b - 90);
        });
        const QJsonValue deviation = Member(doc, "transmissionDeviation");
        EXPECT_EQ(Member(deviation, "unit").toString().toStdString(), "deg");
        EXPECT_NEAR(Number(Member(deviation, "max")), std::abs(*worst - 90), kHalfMicrodegree);
        EXPECT_TRUE(IsWholeMicrodegrees(Number(Member(deviation, "max"))));
        EXPECT_EQ(Number(Member(deviation, "maxAngle")), worst - mu.begin());
        EXPECT_EQ(Number(Member(Member(doc, "transmissionLimits"), "min")), 40);
        EXPECT_EQ(Number(Member(Member(doc, "transmissionLimits"), "max")), 140);
        // toBool() gives false for a value of another type, which would pass for "within limits";
        // the type is therefore checked first.
        ASSERT_TRUE(Member(doc, "transmissionOutsideLimits").isBool());
        EXPECT_EQ(Member(doc, "transmissionOutsideLimits").toBool(),
                  sweep.transmission.min() < 40 || sweep.transmission.max() > 140);
        for (const Figure& f : kFigures) {
            SCOPED_TRACE(f.key);
            const QJsonValue figure = Member(doc, f.key);
            const Values& expected = sweep.*f.values;
            // The two ways of computing an angle agree to far better than 1e-9 degrees; the
            // report gives angles to the microdegree (rounded, half a microdegree off at most),
            // model units as the single-precision pose has them.
            const bool degrees = Member(figure, "unit").toString() == "deg";
            const double kTolerance = degrees ? kHalfMicrodegree + 1e-9 : 1e-9;
            const double min = Number(Member(figure, "min"));
            const double max = Number(Member(figure, "max"));
            EXPECT_NEAR(min, expected.min(), kTolerance);
            EXPECT_NEAR(max, expected.max(), kTolerance);
            // Compared with the reported ends, not the sweep's, so the three printed numbers must
            // agree among themselves.
            EXPECT_NEAR(Number(Member(figure, "span")), max - min, 1e-9);
            if (degrees) {
                EXPECT_TRUE(IsWholeMicrodegrees(min)) << min;
                EXPECT_TRUE(IsWholeMicrodegrees(max)) << max;
                EXPECT_TRUE(IsWholeMicrodegrees(Number(Member(figure, "span"))));
            }
            // The ANGLE given for an extreme is one where the sweep reaches it.
            const struct {
                const char* key;
                double value;
            } extremes[] = {{"minAngle", min}, {"maxAngle", max}};
            for (const auto& e : extremes) {
                const double angle = Number(Member(figure, e.key));
                ASSERT_TRUE(angle >= 0 && angle <= 359) << e.key << " " << angle;
                // Compares the value at the reported ANGLE, not the ANGLE itself, so where several
                // angles reach the extreme any of them is accepted.
                EXPECT_NEAR(expected.at[static_cast<std::size_t>(angle)], e.value, kTolerance)
                    << e.key;
            }
        }
    }
}

// The table's rows: name, unit, then min, ANGLE, max, ANGLE, span, printed to 0.001.
TEST(VeltoPoseReport, TextIsAnAlignedTableOfTheSameFigures) {
    for (const Lengths& l : kLengths) {
        SCOPED_TRACE(std::to_string(l.len1) + " " + std::to_string(l.len2));
        const ProcessResult r =
            runProcess(kPose, {"--report", std::to_string(l.len1), std::to_string(l.len2)});
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_NE(r.out.find("crank-rocker (Grashof: "), std::string::npos) << r.out;
        const Sweep sweep = SweepOf(l.len1, l.len2);
        std::istringstream lines(r.out);
        std::string line;
        std::size_t header = std::string::npos;
        std::size_t rows = 0;
        while (std::getline(lines, line)) {
            if (line.starts_with("figure")) {
                // Each row must be as long as this line. Until it is seen, header is npos, so a
                // row printed before it fails.
                header = line.size();
                continue;
            }
            for (const Figure& f : kFigures) {
                // A row is the name and then spaces; the notes below the table say "name:".
                if (!line.starts_with(std::string(f.textName) + "  ")) {
                    continue;
                }
                ++rows;
                EXPECT_EQ(line.size(), header) << "not aligned with the header: " << line;
                // The name is cut off first because it contains spaces, and >> would read its
                // words as the unit.
                std::istringstream fields(line.substr(std::string_view(f.textName).size()));
                std::string unit;
                double min = 0, max = 0, span = 0;
                int minAngle = -1, maxAngle = -1;
                fields >> unit >> min >> minAngle >> max >> maxAngle >> span;
                // fail() rather than good(): reading the last number may reach the end of the
                // line, which is no error.
                ASSERT_FALSE(fields.fail()) << line;
                EXPECT_EQ(unit, f.key == std::string_view("couplerPointX") ||
                                        f.key == std::string_view("couplerPointY")
                                    ? "model"
                                    : "deg");
                const Values& expected = sweep.*f.values;
                // Rounding to three decimals moves a value by at most half of 0.001.
                constexpr double kPrinted = 0.0005 + 1e-9;
                EXPECT_NEAR(min, expected.min(), kPrinted) << line;
                EXPECT_NEAR(max, expected.max(), kPrinted) << line;
                // Twice the tolerance leaves room for a span taken between two ends that were each
                // rounded.
                EXPECT_NEAR(span, expected.max() - expected.min(), 2 * kPrinted) << line;
                ASSERT_TRUE(minAngle >= 0 && maxAngle >= 0 && minAngle <= 359 && maxAngle <= 359);
                // Both sides come from the sweep, so the printed rounding plays no part and the
                // tight 1e-9 can hold.
                EXPECT_NEAR(expected.at[static_cast<std::size_t>(minAngle)], expected.min(), 1e-9);
                EXPECT_NEAR(expected.at[static_cast<std::size_t>(maxAngle)], expected.max(), 1e-9);
            }
        }
        // Without this count a missing row would go unnoticed, since the checks above run only for
        // rows that are found.
        EXPECT_EQ(rows, std::size(kFigures));
        // The worst transmission angle, and a warning exactly when it leaves 40 to 140.
        const std::vector<double>& mu = sweep.transmission.at;
        const auto worst = std::max_element(mu.begin(), mu.end(), [](double a, double b) {
            return std::abs(a - 90) < std::abs(b - 90);
        });
        char expected[160];
        // The newlines at both ends make the match a whole line. A worst angle of 130 would read
        // 40.000 deg from 90 and 50.000 deg from a dead line, the same as for 50.
        std::snprintf(expected, sizeof expected,
                      "\ntransmission angle, worst: %.3f deg from 90 at ANGLE %d (%.3f deg from a "
                      "dead line)\n",
                      std::abs(*worst - 90), static_cast<int>(worst - mu.begin()),
                      90 - std::abs(*worst - 90));
        EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
        const bool outside = sweep.transmission.min() < 40 || sweep.transmission.max() > 140;
        // Comparing the two truths catches both a missing warning and a needless one.
        EXPECT_EQ(r.out.find("\nwarning: the transmission angle reaches ") != std::string::npos,
                  outside)
            << r.out;
    }
}

}  // namespace
