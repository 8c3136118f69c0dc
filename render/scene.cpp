// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "render/scene.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "model/linkage_params.h"
#include "platform/pen.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// Support symbols: the bar lies 2 from the pivot and is 20 wide; struts meet it 1 off centre.
constexpr float kBarOffset = 2;
constexpr float kBarHalfWidth = 10;
constexpr float kStrutOffset = 1;
constexpr float kTallReach = 20;
constexpr float kShortReach = 10;

// Added on both axes: the crank support's foot, 20 below its pivot, stays 5 clear of the page's
// edge, and its bar, reaching 10 to the left, 15.
constexpr double kPageMargin = 25.0;
// Logical units (0.1 mm) per model unit: 1.5 mm, the scale the window's frame was made for.
constexpr double kLogicalPerModelUnit = 15.0;

Point Offset(Point p, float dx, float dy) {
    return {p.x + dx, p.y + dy};
}

}  // namespace

std::int32_t ToLogical(float v) {
    return ToLogical(v, 1.0);
}

POINT ToLogical(Point p) {
    return ToLogical(p, 1.0);
}

std::int32_t ToLogical(float v, double scale) {
    // Times 1 is exact: at the picture's own size the result is the unscaled product's.
    const double scaled = (static_cast<double>(v) + kPageMargin) * kLogicalPerModelUnit * scale;
    if (std::isnan(scaled)) return 0;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    if (scaled >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (scaled <= kMin) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);  // truncates toward zero
}

POINT ToLogical(Point p, double scale) {
    return {ToLogical(p.x, scale), ToLogical(p.y, scale)};
}

POINT IconOrigin(const RECT& client, int cxIcon, int cyIcon) {
    const LONG w = client.right - client.left;
    const LONG h = client.bottom - client.top;
    return {(w - cxIcon + 1) / 2, (h - cyIcon + 1) / 2};
}

namespace {

// Builds a scene's strokes in order.
class StrokeList {
public:
    StrokeList(SceneStrokes& strokes, double scale) : m_strokes(strokes), m_scale(scale) {}
    StrokeList& Run(int penWidth, std::initializer_list<Point> points) {
        SceneStroke& stroke = m_strokes[m_next++];
        stroke.penWidth = penWidth;
        stroke.count = static_cast<int>(points.size());
        std::size_t i = 0;
        for (const Point p : points) {
            stroke.points[i++] = ToLogical(p, m_scale);
        }
        return *this;
    }

private:
    SceneStrokes& m_strokes;
    double m_scale;
    std::size_t m_next = 0;
};

// A support symbol at pivot s: a strut from the pivot to a bar 20 wide lying 2 from it on
// side (-1 below, +1 above), the legs to reach and the bar, the other strut back.
void AddSupport(StrokeList& list, Point s, int side, float reach) {
    const float sideF = static_cast<float>(side);
    list.Run(kLinkPenWidth, {s, Offset(s, kStrutOffset, kBarOffset * sideF)})
        .Run(kLinkPenWidth, {Offset(s, -kBarHalfWidth, reach * sideF),
                             Offset(s, -kBarHalfWidth, kBarOffset * sideF),
                             Offset(s, kBarHalfWidth, kBarOffset * sideF),
                             Offset(s, kBarHalfWidth, reach * sideF)})
        .Run(kLinkPenWidth, {Offset(s, -kStrutOffset, kBarOffset * sideF), s});
}

void Stroke(CDC& dc, const SceneStroke& stroke) {
    dc.MoveTo(stroke.points[0].x, stroke.points[0].y);
    for (int i = 1; i < stroke.count; ++i) {
        dc.LineTo(stroke.points[static_cast<std::size_t>(i)].x,
                  stroke.points[static_cast<std::size_t>(i)].y);
    }
}

}  // namespace

SceneStrokes SceneStrokesOf(const LinkageState& pose) {
    return SceneStrokesOf(pose, 1.0);
}

SceneStrokes SceneStrokesOf(const LinkageState& pose, double scale) {
    const Point o = pose.crankPivot;
    const Point p = pose.crankPin;
    const Point g = pose.rockerEnd;
    const Point h = pose.couplerPoint;
    const Point k = pose.followerTip;
    const Point q = kLinkageParams.rockerPivot;
    const Point t = kLinkageParams.followerPivot;
    SceneStrokes strokes{};
    StrokeList list(strokes, scale);
    // The crank, the coupler's first piece to the rocker end, and the rocker, in one run;
    // then the coupler on to its far end, and the follower rod.
    list.Run(kLinkPenWidth, {o, p, g, q}).Run(kLinkPenWidth, {g, h}).Run(kLinkPenWidth, {t, k});
    // The crank pivot's symbol stands around the model origin, where the crank pivot lies;
    // its first strut starts from the stored pivot and its last ends at the fixed origin.
    list.Run(kLinkPenWidth, {o, {kStrutOffset, -kBarOffset}})
        .Run(kLinkPenWidth, {{-kBarHalfWidth, -kTallReach},
                             {-kBarHalfWidth, -kBarOffset},
                             {kBarHalfWidth, -kBarOffset},
                             {kBarHalfWidth, -kTallReach}})
        .Run(kLinkPenWidth, {{-kStrutOffset, -kBarOffset}, {0, 0}});
    AddSupport(list, q, +1, kTallReach);
    AddSupport(list, t, -1, kShortReach);
    // Joint dots last, over the line ends.
    for (const Point joint : {p, g, o, q, t}) {
        list.Run(kJointPenWidth, {joint, joint});
    }
    list.Run(kCouplerPointPenWidth, {h, h});
    return strokes;
}

void SetPageMapping(CDC& dc, POINT origin) {
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(origin.x, origin.y);
}

void DrawScene(CDC& dc, const RECT& drawingArea, const LinkageState& pose) {
    DrawScene(dc, POINT{0, drawingArea.bottom}, pose);
}

void DrawScene(CDC& dc, POINT origin, const LinkageState& pose) {
    DrawScene(dc, origin, 1.0, pose);
}

void DrawScene(CDC& dc, POINT origin, double scale, const LinkageState& pose) {
    CPen linkPen;
    CPen jointPen;
    CPen couplerPointPen;
    linkPen.Attach(CreatePen(PS_SOLID, kLinkPenWidth, kBlack));
    jointPen.Attach(CreatePen(PS_SOLID, kJointPenWidth, kBlack));
    couplerPointPen.Attach(CreatePen(PS_SOLID, kCouplerPointPenWidth, kBlack));

    SetPageMapping(dc, origin);

    // The pen to hand back is the first one a selection replaces: should a pen have failed
    // to be created, its selection is skipped and the next one reports the pen dc held before.
    CPen* oldPen = nullptr;
    int selected = 0;
    for (const SceneStroke& stroke : SceneStrokesOf(pose, scale)) {
        if (stroke.penWidth != selected) {
            selected = stroke.penWidth;
            CPen* pen = selected == kLinkPenWidth    ? &linkPen
                        : selected == kJointPenWidth ? &jointPen
                                                     : &couplerPointPen;
            CPen* replaced = dc.SelectObject(pen);
            if (oldPen == nullptr) oldPen = replaced;
        }
        Stroke(dc, stroke);
    }

    dc.SelectObject(oldPen);
    linkPen.DeleteObject();
    jointPen.DeleteObject();
    couplerPointPen.DeleteObject();
}
