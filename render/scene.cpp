// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "render/scene.h"

#include <cmath>
#include <limits>

#include "model/linkage_params.h"
#include "platform/pen.h"

namespace {

// Pen widths in logical units: 0.7 mm links, 3 mm joints, 5 mm coupler point.
constexpr int kLinkPenWidth = 7;
constexpr int kJointPenWidth = 30;
constexpr int kCouplerPointPenWidth = 50;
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

void MoveTo(CDC& dc, Point p) {
    dc.MoveTo(ToLogical(p.x), ToLogical(p.y));
}
void LineTo(CDC& dc, Point p) {
    dc.LineTo(ToLogical(p.x), ToLogical(p.y));
}

Point Offset(Point p, float dx, float dy) {
    return {p.x + dx, p.y + dy};
}

// A zero-length stroke: with a wide pen it shows as a dot as wide as the pen.
void Dot(CDC& dc, Point p) {
    MoveTo(dc, p);
    LineTo(dc, p);
}

}  // namespace

std::int32_t ToLogical(float v) {
    const double scaled = (static_cast<double>(v) + kPageMargin) * kLogicalPerModelUnit;
    if (std::isnan(scaled)) return 0;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    if (scaled >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (scaled <= kMin) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);  // truncates toward zero
}

POINT IconOrigin(const RECT& client, int cxIcon, int cyIcon) {
    const LONG w = client.right - client.left;
    const LONG h = client.bottom - client.top;
    return {(w - cxIcon + 1) / 2, (h - cyIcon + 1) / 2};
}

void DrawSupport(CDC& dc, Point s, int side, float reach) {
    const float sideF = static_cast<float>(side);
    MoveTo(dc, s);
    LineTo(dc, Offset(s, kStrutOffset, kBarOffset * sideF));
    MoveTo(dc, Offset(s, -kBarHalfWidth, reach * sideF));
    LineTo(dc, Offset(s, -kBarHalfWidth, kBarOffset * sideF));
    LineTo(dc, Offset(s, kBarHalfWidth, kBarOffset * sideF));
    LineTo(dc, Offset(s, kBarHalfWidth, reach * sideF));
    MoveTo(dc, Offset(s, -kStrutOffset, kBarOffset * sideF));
    LineTo(dc, s);
}

void SetPageMapping(CDC& dc, POINT origin) {
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(origin.x, origin.y);
}

void DrawScene(CDC& dc, const RECT& drawingArea, const LinkageState& pose) {
    DrawScene(dc, POINT{0, drawingArea.bottom}, pose);
}

void DrawScene(CDC& dc, POINT origin, const LinkageState& pose) {
    const Point o = pose.crankPivot;
    const Point p = pose.crankPin;
    const Point g = pose.rockerEnd;
    const Point h = pose.couplerPoint;
    const Point k = pose.followerTip;
    const Point q = kLinkageParams.rockerPivot;
    const Point t = kLinkageParams.followerPivot;

    CPen linkPen;
    CPen jointPen;
    CPen couplerPointPen;
    linkPen.Attach(CreatePen(PS_SOLID, kLinkPenWidth, kBlack));
    jointPen.Attach(CreatePen(PS_SOLID, kJointPenWidth, kBlack));
    couplerPointPen.Attach(CreatePen(PS_SOLID, kCouplerPointPenWidth, kBlack));

    SetPageMapping(dc, origin);

    // The pen to hand back is the first one a selection replaces: should a pen have failed
    // to be created, its selection is skipped and the next one reports the original.
    CPen* oldPen = dc.SelectObject(&linkPen);

    // The crank, the coupler's first piece to the rocker end, and the rocker, in one run;
    // then the coupler on to its far end, and the follower rod.
    MoveTo(dc, o);
    LineTo(dc, p);
    LineTo(dc, g);
    LineTo(dc, q);
    MoveTo(dc, g);
    LineTo(dc, h);
    MoveTo(dc, t);
    LineTo(dc, k);

    // The crank pivot's symbol stands around the model origin, where the crank pivot lies;
    // its first strut starts from the stored pivot and its last ends at the fixed origin.
    MoveTo(dc, o);
    LineTo(dc, {kStrutOffset, -kBarOffset});
    MoveTo(dc, {-kBarHalfWidth, -kTallReach});
    LineTo(dc, {-kBarHalfWidth, -kBarOffset});
    LineTo(dc, {kBarHalfWidth, -kBarOffset});
    LineTo(dc, {kBarHalfWidth, -kTallReach});
    MoveTo(dc, {-kStrutOffset, -kBarOffset});
    LineTo(dc, {0, 0});
    DrawSupport(dc, q, +1, kTallReach);
    DrawSupport(dc, t, -1, kShortReach);

    // Joint dots last, over the line ends.
    CPen* replaced = dc.SelectObject(&jointPen);
    if (oldPen == nullptr) oldPen = replaced;
    Dot(dc, p);
    Dot(dc, g);
    Dot(dc, o);
    Dot(dc, q);
    Dot(dc, t);
    replaced = dc.SelectObject(&couplerPointPen);
    if (oldPen == nullptr) oldPen = replaced;
    Dot(dc, h);

    dc.SelectObject(oldPen);
    linkPen.DeleteObject();
    jointPen.DeleteObject();
    couplerPointPen.DeleteObject();
}
