// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The points' letters: where they are placed for every slider setting, that they are drawn
// with nothing but the device context's lines, inside their boxes, and that the round letters
// are round.
#include "render/point_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "render/scene.h"
#include "tests/support/recording_dc.h"

namespace {

// The default picture's frame in logical units, as velto-pose gives it.
constexpr LogicalBox kFrame{0, -13, 1799, 1097};

struct Seg {
    double ax, ay, bx, by;
    double halfWidth;
};

double PointToSegment(double px, double py, const Seg& s) {
    const double lx = s.bx - s.ax;
    const double ly = s.by - s.ay;
    const double l2 = lx * lx + ly * ly;
    const double t = l2 == 0 ? 0 : std::clamp(((px - s.ax) * lx + (py - s.ay) * ly) / l2, 0.0, 1.0);
    return std::hypot(px - (s.ax + t * lx), py - (s.ay + t * ly));
}

// The scene's strokes as segments with half their pen's width.
std::vector<Seg> SceneSegments(const LinkageState& pose) {
    std::vector<Seg> segments;
    for (const SceneStroke& s : SceneStrokesOf(pose)) {
        for (int i = 0; i + 1 < s.count; ++i) {
            const POINT a = s.points[static_cast<std::size_t>(i)];
            const POINT b = s.points[static_cast<std::size_t>(i + 1)];
            segments.push_back({static_cast<double>(a.x), static_cast<double>(a.y),
                                static_cast<double>(b.x), static_cast<double>(b.y),
                                s.penWidth / 2.0});
        }
    }
    return segments;
}

// Points along the letter's strokes every logical unit, as DrawLetter puts them.
std::vector<std::pair<double, double>> InkOf(const PointLabel& label) {
    std::vector<std::pair<double, double>> ink;
    for (const auto run : LetterStrokes(label.letter)) {
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            const double ax = label.bottomLeft.x + run[i].x * kLabelStep;
            const double ay = label.bottomLeft.y + run[i].y * kLabelStep;
            const double bx = label.bottomLeft.x + run[i + 1].x * kLabelStep;
            const double by = label.bottomLeft.y + run[i + 1].y * kLabelStep;
            const int n = static_cast<int>(std::ceil(std::hypot(bx - ax, by - ay)));
            for (int k = 0; k <= n; ++k) {
                const double t = n == 0 ? 0 : static_cast<double>(k) / n;
                ink.emplace_back(ax + t * (bx - ax), ay + t * (by - ay));
            }
        }
    }
    return ink;
}

// For every slider setting at every 15 degrees: all seven letters, each inside the frame,
// within a centimetre of its point, apart from the other letters, and with its ink clear of
// every stroke of the scene (links, supports, dots), pens' widths counted.
TEST(PointLabels, EveryLetterStandsBesideItsPointClearOfTheScene) {
    double leastRoom = 1e9;
    std::string tightest;
    for (int len1 = 1; len1 <= 10; ++len1) {
        for (int len2 = 20; len2 <= 25; ++len2) {
            for (int angle = 0; angle < 360; angle += 15) {
                const std::string where =
                    std::to_string(angle) + " " + std::to_string(len1) + " " + std::to_string(len2);
                SCOPED_TRACE(where);
                LinkageState pose;
                SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), pose);
                const auto labels = PlacePointLabels(pose, kFrame);
                std::string letters;
                for (const PointLabel& l : labels) letters += l.letter;
                EXPECT_EQ(letters, "OPGHQTK");
                const std::vector<Seg> scene = SceneSegments(pose);
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    const PointLabel& label = labels[i];
                    const LogicalBox box = LabelBox(label);
                    EXPECT_GE(box.left, kFrame.left);
                    EXPECT_GE(box.bottom, kFrame.bottom);
                    EXPECT_LE(box.right, kFrame.right);
                    EXPECT_LE(box.top, kFrame.top);
                    const double px = label.point.x;
                    const double py = label.point.y;
                    const double dx = std::max({box.left - px, 0.0, px - box.right});
                    const double dy = std::max({box.bottom - py, 0.0, py - box.top});
                    EXPECT_LE(std::hypot(dx, dy), 100) << label.letter << " is far from its point";
                    for (std::size_t j = i + 1; j < labels.size(); ++j) {
                        const LogicalBox other = LabelBox(labels[j]);
                        EXPECT_TRUE(box.right < other.left || other.right < box.left ||
                                    box.top < other.bottom || other.top < box.bottom)
                            << label.letter << " overlaps " << labels[j].letter;
                    }
                    for (const auto& [x, y] : InkOf(label)) {
                        for (const Seg& s : scene) {
                            const double room =
                                PointToSegment(x, y, s) - s.halfWidth - kLabelPenWidth / 2.0;
                            if (room < leastRoom) {
                                leastRoom = room;
                                tightest = where + " letter " + label.letter;
                            }
                        }
                    }
                }
            }
        }
    }
    // Clear by at least a pen's width (0.4 mm) everywhere.
    EXPECT_GE(leastRoom, kLabelPenWidth) << "tightest at " << tightest;
}

// The letters are lines and nothing else, in the label pen, each inside its own box.
TEST(PointLabels, LettersAreLinesInTheirBoxesInTheLabelPen) {
    LinkageState pose;
    SolveLinkage(90, 5, 20, pose);
    const auto labels = PlacePointLabels(pose, kFrame);
    CRecordingDC dc;
    const DcRecord before = dc.CurrentPen();
    DrawPointLabels(dc, labels, RGB(0, 0, 0));
    std::size_t moves = 0;
    std::size_t lines = 0;
    for (const DcRecord& r : dc.Records()) {
        if (r.op == DcRecord::Op::SelectPen) {
            continue;
        }
        ASSERT_TRUE(r.op == DcRecord::Op::MoveTo || r.op == DcRecord::Op::LineTo);
        (r.op == DcRecord::Op::MoveTo ? moves : lines) += 1;
        // Each point lies in one of the boxes.
        const bool inside = std::any_of(labels.begin(), labels.end(), [&](const PointLabel& l) {
            const LogicalBox b = LabelBox(l);
            return r.x >= b.left && r.x <= b.right && r.y >= b.bottom && r.y <= b.top;
        });
        EXPECT_TRUE(inside) << r.x << "," << r.y;
    }
    EXPECT_GT(lines, moves);
    ASSERT_FALSE(dc.Records().empty());
    EXPECT_EQ(dc.Records().front().op, DcRecord::Op::SelectPen);
    EXPECT_EQ(dc.Records().front().penWidth, kLabelPenWidth);
    EXPECT_EQ(dc.CurrentPen(), before);
    // Every letter of the points has strokes, other characters none.
    for (const char c : std::string("OPGHQTK")) {
        EXPECT_FALSE(LetterStrokes(c).empty()) << c;
    }
    EXPECT_TRUE(LetterStrokes('A').empty());
}

// The first stroke of a letter as DrawLetter draws it at the labels' step, in logical units.
std::vector<POINT> DrawnBowl(char letter) {
    CRecordingDC dc;
    DrawLetter(dc, letter, {0, 0}, kLabelStep);
    std::vector<POINT> bowl;
    for (const DcRecord& r : dc.Records()) {
        if (r.op == DcRecord::Op::MoveTo && !bowl.empty()) break;
        if (r.op == DcRecord::Op::MoveTo || r.op == DcRecord::Op::LineTo)
            bowl.push_back({r.x, r.y});
    }
    return bowl;
}

// The longest straight run of a polyline: consecutive segments in one direction count as one.
double LongestStraightRun(const std::vector<POINT>& points) {
    double longest = 0;
    double run = 0;
    POINT last{0, 0};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const POINT d{points[i + 1].x - points[i].x, points[i + 1].y - points[i].y};
        const bool straightOn =
            i > 0 && d.x * last.y - d.y * last.x == 0 && d.x * last.x + d.y * last.y > 0;
        const double length = std::hypot(d.x, d.y);
        run = straightOn ? run + length : length;
        longest = std::max(longest, run);
        last = d;
    }
    return longest;
}

// O, and Q's bowl, read as letters, not as a zero: a closed outline at least 0.85 as wide as
// tall (it is 44 x 48 logical units, 0.917; the narrow octagon it replaces was 32 x 48, 0.667,
// with straight sides of 32), every straight run at most 0.15 of its height (each is about an
// eighth), and every point within 4 % of the ellipse the outline's box holds.
TEST(StrokeLetters, RoundLettersAreRoundAndAsWideAsTallNearly) {
    for (const char letter : {'O', 'Q'}) {
        SCOPED_TRACE(std::string(1, letter));
        const std::vector<POINT> bowl = DrawnBowl(letter);
        ASSERT_GE(bowl.size(), 17U);
        EXPECT_EQ(bowl.front().x, bowl.back().x);
        EXPECT_EQ(bowl.front().y, bowl.back().y);
        LONG left = bowl.front().x;
        LONG right = left;
        LONG bottom = bowl.front().y;
        LONG top = bottom;
        for (const POINT p : bowl) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        const double width = right - left;
        const double height = top - bottom;
        EXPECT_EQ(height, kLabelHeight);
        EXPECT_GE(width / height, 0.85);
        EXPECT_LE(width, height);
        EXPECT_LE(LongestStraightRun(bowl), 0.15 * height);
        for (const POINT p : bowl) {
            const double u = (p.x - (left + right) / 2.0) / (width / 2);
            const double v = (p.y - (bottom + top) / 2.0) / (height / 2);
            EXPECT_NEAR(std::hypot(u, v), 1.0, 0.04) << p.x << "," << p.y;
        }
        // The box placement keeps clear is the letter's own.
        const LogicalBox box = LabelBox({letter, {0, 0}, {0, 0}});
        EXPECT_EQ(box.right - box.left, right - left);
        EXPECT_EQ(box.top - box.bottom, top - bottom);
    }
}

}  // namespace
