// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/floor/floor_scene.h"

#include <QPen>
#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "model/linkage_params.h"

namespace {

constexpr int kLinkPenWidth = 7;
constexpr int kJointPenWidth = 30;
constexpr int kCouplerPointPenWidth = 50;

// Model units to 0.1 mm: (v + 25) × 15 in double precision, truncated toward zero.
std::int32_t ToLogical(float v) {
    return static_cast<std::int32_t>((static_cast<double>(v) + 25.0) * 15.0);
}

// Logical units (0.1 mm, y up from the baseline at the client's left edge) to device pixels.
class Mapping {
public:
    Mapping(int logicalDpi, int baseline) : m_scale(logicalDpi / 254.0), m_baseline(baseline) {}
    // Strokes run through pixel centres.
    QPointF Map(Point p) const {
        return {ToLogical(p.x) * m_scale + 0.5, m_baseline - ToLogical(p.y) * m_scale + 0.5};
    }
    qreal Width(int logicalWidth) const { return std::max(1.0, logicalWidth * m_scale); }

private:
    qreal m_scale;
    int m_baseline;
};

Point Offset(Point p, float dx, float dy) {
    return {p.x + dx, p.y + dy};
}

// A move to the first point and a line to each further one, every line stroked on its own with
// its own round caps, as a device context strokes LineTo.
void Polyline(QPainter& painter, const Mapping& m, std::initializer_list<Point> points) {
    const Point* p = points.begin();
    QPointF from = m.Map(*p);
    for (++p; p != points.end(); ++p) {
        const QPointF to = m.Map(*p);
        painter.drawLine(from, to);
        from = to;
    }
}

void Support(QPainter& painter, const Mapping& m, Point s, float side, float reach) {
    Polyline(painter, m, {s, Offset(s, 1, 2 * side)});
    Polyline(painter, m,
             {Offset(s, -10, reach * side), Offset(s, -10, 2 * side), Offset(s, 10, 2 * side),
              Offset(s, 10, reach * side)});
    Polyline(painter, m, {Offset(s, -1, 2 * side), s});
}

QPen RoundPen(const Mapping& m, int logicalWidth) {
    QPen pen(Qt::black, m.Width(logicalWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

// The crank, the coupler and the rocker in one run, the coupler on to its far end, and the
// follower rod.
void MovingLinks(QPainter& painter, const Mapping& m, const LinkageState& pose) {
    Polyline(painter, m,
             {pose.crankPivot, pose.crankPin, pose.rockerEnd, kLinkageParams.rockerPivot});
    Polyline(painter, m, {pose.rockerEnd, pose.couplerPoint});
    Polyline(painter, m, {kLinkageParams.followerPivot, pose.followerTip});
}

// The three supports; the crank pivot's first strut starts from o.
void SupportLines(QPainter& painter, const Mapping& m, Point o) {
    Polyline(painter, m, {o, {1, -2}});
    Polyline(painter, m, {{-10, -20}, {-10, -2}, {10, -2}, {10, -20}});
    Polyline(painter, m, {{-1, -2}, {0, 0}});
    Support(painter, m, kLinkageParams.rockerPivot, +1, 20);
    Support(painter, m, kLinkageParams.followerPivot, -1, 10);
}

}  // namespace

void StrokeMovingParts(QPainter& painter, int logicalDpi, int baseline, const LinkageState& pose) {
    const Mapping m(logicalDpi, baseline);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(RoundPen(m, kLinkPenWidth));
    MovingLinks(painter, m, pose);
    painter.setPen(RoundPen(m, kJointPenWidth));
    for (Point p : {pose.crankPin, pose.rockerEnd}) painter.drawPoint(m.Map(p));
    painter.setPen(RoundPen(m, kCouplerPointPenWidth));
    painter.drawPoint(m.Map(pose.couplerPoint));
}

void StrokeStaticParts(QPainter& painter, int logicalDpi, int baseline) {
    const Mapping m(logicalDpi, baseline);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Point o{0, 0};
    painter.setPen(RoundPen(m, kLinkPenWidth));
    SupportLines(painter, m, o);
    painter.setPen(RoundPen(m, kJointPenWidth));
    for (Point p : {o, kLinkageParams.rockerPivot, kLinkageParams.followerPivot}) {
        painter.drawPoint(m.Map(p));
    }
}

void PaintFloorScene(QPainter& painter, int logicalDpi, int baseline, const LinkageState& pose) {
    const Mapping m(logicalDpi, baseline);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Point o = pose.crankPivot;
    const Point q = kLinkageParams.rockerPivot;
    const Point t = kLinkageParams.followerPivot;

    painter.setPen(RoundPen(m, kLinkPenWidth));
    MovingLinks(painter, m, pose);
    SupportLines(painter, m, o);

    painter.setPen(RoundPen(m, kJointPenWidth));
    for (Point p : {pose.crankPin, pose.rockerEnd, o, q, t}) painter.drawPoint(m.Map(p));
    painter.setPen(RoundPen(m, kCouplerPointPenWidth));
    painter.drawPoint(m.Map(pose.couplerPoint));
}
