// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/pose_picture.h"

#include "model/animation.h"
#include "model/linkage.h"
#include "platform/pen.h"
#include "render/scene.h"

namespace {

// The first point only moves the pen and each later one draws a segment from the point before, so
// an empty list or a single point draws no line.
void drawPolyline(CDC& dc, const std::vector<Point>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int x = ToLogical(points[i].x);
        const int y = ToLogical(points[i].y);
        if (i == 0) {
            dc.MoveTo(x, y);
        } else {
            dc.LineTo(x, y);
        }
    }
}

void drawTrace(CDC& dc, const RECT& drawingArea, const TracedPaths& paths) {
    // The mapping DrawScene sets up, so that the curves pass through the dots it draws.
    dc.SetMapMode(MM_LOMETRIC);
    // MM_LOMETRIC counts y upwards, so the origin goes to the area's bottom edge and positive y
    // lands inside the picture.
    dc.SetViewportOrg(0, drawingArea.bottom);
    CPen followerPen(PS_SOLID, kTracePenWidth, kFollowerTraceColor);
    CPen couplerPen(PS_SOLID, kTracePenWidth, kCouplerTraceColor);
    CPen* oldPen = dc.SelectObject(&followerPen);
    drawPolyline(dc, paths.followerTip);
    // Drawn second, the coupler curve lies over the follower curve where they cross.
    dc.SelectObject(&couplerPen);
    drawPolyline(dc, paths.couplerPoint);
    // Both pens are locals, so the earlier pen goes back before they are destroyed and dc is not
    // left holding one.
    if (oldPen != nullptr) {
        dc.SelectObject(oldPen);
    }
}

}  // namespace

// Solves each whole degree from 0 to 359, then repeats the first point: 361 points a path, which
// drawPolyline joins into a closed curve.
TracedPaths tracePaths(int len1, int len2) {
    TracedPaths paths;
    LinkageState s;
    for (int angle = kTurnAngles.min; angle <= kTurnAngles.max; ++angle) {
        SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), s);
        paths.couplerPoint.push_back(s.couplerPoint);
        paths.followerTip.push_back(s.followerTip);
    }
    // Back to the first pose rather than on to 360, which falls 0.000185 rad short of it.
    paths.couplerPoint.push_back(paths.couplerPoint.front());
    paths.followerTip.push_back(paths.followerTip.front());
    return paths;
}

RECT pictureDrawingArea(int width, int height) {
    return DrawingArea(RECT{0, 0, width, height});
}

void drawPosePicture(CDC& dc, const PictureRequest& request) {
    const RECT area = pictureDrawingArea(request.width, request.height);
    // The curves go first so that the pose covers them.
    if (request.trace) {
        drawTrace(dc, area, tracePaths(request.len1, request.len2));
    }
    LinkageState pose;
    SolveLinkage(request.angle, static_cast<float>(request.len1), static_cast<float>(request.len2),
                 pose);
    DrawScene(dc, area, pose);
}
