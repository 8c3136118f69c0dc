// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "render/point_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/linkage_params.h"
#include "platform/pen.h"
#include "render/scene.h"

namespace {

struct Vec {
    double x;
    double y;
};

struct Box {
    double left;
    double bottom;
    double right;
    double top;
};

// Places tried around a point: this many directions, each at a few distances.
constexpr int kDirections = 16;
constexpr double kRings[] = {0, 20, 45, 80};

double DistanceToBox(Vec p, const Box& b) {
    const double dx = std::max({b.left - p.x, 0.0, p.x - b.right});
    const double dy = std::max({b.bottom - p.y, 0.0, p.y - b.top});
    return std::hypot(dx, dy);
}

double DistanceToSegment(Vec p, Vec a, Vec b) {
    const double lx = b.x - a.x;
    const double ly = b.y - a.y;
    const double length2 = lx * lx + ly * ly;
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * lx + (p.y - a.y) * ly) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * lx), p.y - (a.y + t * ly));
}

// Whether segment a-b crosses the box's edge or lies inside it.
bool SegmentMeetsBox(Vec a, Vec b, const Box& box) {
    if (DistanceToBox(a, box) == 0 || DistanceToBox(b, box) == 0) {
        return true;
    }
    // Liang-Barsky clipping of the segment against the box.
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.bottom, box.top - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
        if (t0 > t1) return false;
    }
    return true;
}

double SegmentToBox(Vec a, Vec b, const Box& box) {
    if (SegmentMeetsBox(a, b, box)) {
        return 0;
    }
    const Vec corners[] = {
        {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}};
    double d = std::min(DistanceToBox(a, box), DistanceToBox(b, box));
    for (const Vec c : corners) {
        d = std::min(d, DistanceToSegment(c, a, b));
    }
    return d;
}

double BoxToBox(const Box& a, const Box& b) {
    const double dx = std::max({b.left - a.right, 0.0, a.left - b.right});
    const double dy = std::max({b.bottom - a.top, 0.0, a.bottom - b.top});
    return std::hypot(dx, dy);
}

Vec ToVec(POINT p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// One segment to keep clear of, and half its pen's width.
struct Obstacle {
    Vec a;
    Vec b;
    double halfWidth;
};

// More room than this counts as no more: places with this much are equally good, so strokes
// farther away cannot change the choice and are left out of it.
constexpr double kEnoughRoom = 60;
// The farthest a label's box reaches from its point: the largest dot, the pen, the clearance,
// the farthest ring and the widest box's half diagonal twice over.
double LabelReach() {
    static const double reach = kCouplerPointPenWidth / 2.0 + kLabelPenWidth + kLabelClearance +
                                80 + std::hypot(kRoundLabelWidth, kLabelHeight);
    return reach;
}

// The segments of the polylines that could come within kEnoughRoom of a label of `at`.
std::vector<Obstacle> ObstaclesNear(Vec at, std::span<const std::span<const POINT>> polylines,
                                    std::span<const double> halfWidths) {
    // Not "near": <windef.h>, which the basic types include on Windows, makes it a macro.
    std::vector<Obstacle> nearby;
    for (std::size_t k = 0; k < polylines.size(); ++k) {
        const std::span<const POINT> points = polylines[k];
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec a = ToVec(points[i]);
            const Vec b = ToVec(points[i + 1 < points.size() ? i + 1 : i]);
            if (DistanceToSegment(at, a, b) - halfWidths[k] <= LabelReach() + kEnoughRoom) {
                nearby.push_back({a, b, halfWidths[k]});
            }
            if (points.size() > 1 && i + 2 == points.size()) {
                break;  // the last point ends the segment before it
            }
        }
    }
    return nearby;
}

// The room a letter drawn in `box` leaves to the obstacles and the labels placed so far,
// counted from the letter's own pen's edge, up to kEnoughRoom; or any value no more than
// `toBeat` once it is clear the room is no more than that.
double RoomAround(const Box& box, std::span<const Obstacle> obstacles,
                  std::span<const PointLabel> placed, double toBeat) {
    const double pen = kLabelPenWidth / 2.0;
    double room = kEnoughRoom;
    for (const Obstacle& o : obstacles) {
        room = std::min(room, SegmentToBox(o.a, o.b, box) - o.halfWidth - pen);
        if (room <= toBeat) {
            return room;
        }
    }
    for (const PointLabel& label : placed) {
        const LogicalBox l = LabelBox(label);
        room = std::min(room,
                        BoxToBox(box, {static_cast<double>(l.left), static_cast<double>(l.bottom),
                                       static_cast<double>(l.right), static_cast<double>(l.top)}) -
                            2 * pen);
    }
    return room;
}

}  // namespace

LogicalBox LabelBox(const PointLabel& label) {
    return {label.bottomLeft.x, label.bottomLeft.y,
            label.bottomLeft.x + LetterGridWidth(label.letter) * kLabelStep,
            label.bottomLeft.y + kLabelHeight};
}

std::array<PointLabel, 7> PlacePointLabels(const LinkageState& pose, const LogicalBox& frame,
                                           std::span<const std::vector<POINT>> paths,
                                           int pathPenWidth, double scale) {
    const SceneStrokes strokes = SceneStrokesOf(pose, scale);
    std::vector<std::span<const POINT>> polylines;
    std::vector<double> halfWidths;
    for (const SceneStroke& s : strokes) {
        polylines.emplace_back(s.points.data(), static_cast<std::size_t>(s.count));
        halfWidths.push_back(s.penWidth / 2.0);
    }
    for (const std::vector<POINT>& path : paths) {
        polylines.emplace_back(path);
        halfWidths.push_back(pathPenWidth / 2.0);
    }
    const struct {
        char letter;
        POINT at;
        int dotWidth;
    } points[] = {
        {'O', ToLogical(pose.crankPivot, scale), kJointPenWidth},
        {'P', ToLogical(pose.crankPin, scale), kJointPenWidth},
        {'G', ToLogical(pose.rockerEnd, scale), kJointPenWidth},
        {'H', ToLogical(pose.couplerPoint, scale), kCouplerPointPenWidth},
        {'Q', ToLogical(kLinkageParams.rockerPivot, scale), kJointPenWidth},
        {'T', ToLogical(kLinkageParams.followerPivot, scale), kJointPenWidth},
        {'K', ToLogical(pose.followerTip, scale), kLinkPenWidth},
    };
    std::array<PointLabel, 7> labels{};
    std::size_t placed = 0;
    for (const auto& point : points) {
        const std::vector<Obstacle> obstacles =
            ObstaclesNear(ToVec(point.at), polylines, halfWidths);
        const int width = LetterGridWidth(point.letter) * kLabelStep;
        PointLabel best{point.letter, point.at, point.at};
        double bestRoom = -std::numeric_limits<double>::infinity();
        for (const double ring : kRings) {
            for (int d = 0; d < kDirections; ++d) {
                const double angle = 2 * std::numbers::pi * d / kDirections;
                const double c = std::cos(angle);
                const double s = std::sin(angle);
                // From the box's centre to its edge in this direction, then past the dot.
                const double toEdge = std::min(c == 0 ? 1e9 : width / 2.0 / std::abs(c),
                                               s == 0 ? 1e9 : kLabelHeight / 2.0 / std::abs(s));
                const double reach =
                    point.dotWidth / 2.0 + kLabelPenWidth / 2.0 + kLabelClearance + toEdge + ring;
                const POINT bottomLeft{
                    static_cast<LONG>(std::lround(point.at.x + reach * c - width / 2.0)),
                    static_cast<LONG>(std::lround(point.at.y + reach * s - kLabelHeight / 2.0))};
                const PointLabel candidate{point.letter, point.at, bottomLeft};
                const LogicalBox b = LabelBox(candidate);
                if (b.left < frame.left || b.bottom < frame.bottom || b.right > frame.right ||
                    b.top > frame.top) {
                    continue;
                }
                const double room =
                    RoomAround({static_cast<double>(b.left), static_cast<double>(b.bottom),
                                static_cast<double>(b.right), static_cast<double>(b.top)},
                               obstacles, std::span(labels.data(), placed), bestRoom);
                if (room > bestRoom) {
                    best = candidate;
                    bestRoom = room;
                }
            }
            // The nearest ring with a clear place wins; farther ones only when none is.
            if (bestRoom >= kLabelClearance) {
                break;
            }
        }
        labels[placed++] = best;
    }
    return labels;
}

void DrawPointLabels(CDC& dc, std::span<const PointLabel> labels, COLORREF colour) {
    CPen pen(PS_SOLID, kLabelPenWidth, colour);
    CPen* old = dc.SelectObject(&pen);
    for (const PointLabel& label : labels) {
        DrawLetter(dc, label.letter, label.bottomLeft, kLabelStep);
    }
    if (old != nullptr) {
        dc.SelectObject(old);
    }
}
