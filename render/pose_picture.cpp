// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "render/pose_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/linkage.h"
#include "platform/pen.h"
#include "render/coupler_trace.h"
#include "render/drawing_area.h"
#include "render/scene.h"

namespace {

void drawPolyline(CDC& dc, const std::vector<Point>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const POINT p = ToLogical(points[i]);
        if (i == 0) {
            dc.MoveTo(p.x, p.y);
        } else {
            dc.LineTo(p.x, p.y);
        }
    }
}

void drawTrace(CDC& dc, POINT origin, const TracedPaths& paths) {
    // The mapping DrawScene sets up, so that the curves pass through the dots it draws.
    SetPageMapping(dc, origin);
    CPen followerPen(PS_SOLID, kTracePenWidth, kFollowerTraceColor);
    CPen couplerPen(PS_SOLID, kTracePenWidth, kCouplerTraceColor);
    CPen* oldPen = dc.SelectObject(&followerPen);
    drawPolyline(dc, paths.followerTip);
    dc.SelectObject(&couplerPen);
    drawPolyline(dc, paths.couplerPoint);
    if (oldPen != nullptr) {
        dc.SelectObject(oldPen);
    }
}

}  // namespace

TracedPaths tracePaths(int len1, int len2) {
    return TracedPaths{TurnPath(len1, len2, &LinkageState::couplerPoint),
                       TurnPath(len1, len2, &LinkageState::followerTip)};
}

RECT pictureDrawingArea(int width, int height) {
    return DrawingArea(RECT{0, 0, width, height});
}

PictureMapping pictureMapping(int width, int height) {
    // Whole DPI steps, each no larger than the side allows, and at least one.
    const int dpi = std::max(1, std::min(width * kPictureDpi / kDefaultPictureWidth,
                                         height * kPictureDpi / kDefaultPictureHeight));
    const double scale = static_cast<double>(dpi) / kPictureDpi;
    const double left = (width - kDefaultPictureWidth * scale) / 2;
    const double top = (height - kDefaultPictureHeight * scale) / 2;
    const LONG baseLine = pictureDrawingArea(kDefaultPictureWidth, kDefaultPictureHeight).bottom;
    // The drawing's left margin is the widest (the crank pivot's support stands 85 px in at
    // 96 dpi, the follower tip reaches to 13 px from the right edge), so x is rounded down:
    // at the smallest scales the thinnest pens, a pixel wide whatever the scale, would
    // otherwise reach past the right edge.
    return {dpi, POINT{static_cast<LONG>(std::floor(left)),
                       static_cast<LONG>(std::lround(top + baseLine * scale))}};
}

LogicalBox pictureFrame() {
    // Device pixels to logical units at the default picture's 96 dpi, rounded inward.
    constexpr double kLogicalPerPixel = 254.0 / kPictureDpi;
    const LONG baseLine = pictureDrawingArea(kDefaultPictureWidth, kDefaultPictureHeight).bottom;
    return {0, static_cast<int>(std::ceil((baseLine - kDefaultPictureHeight) * kLogicalPerPixel)),
            static_cast<int>(kDefaultPictureWidth * kLogicalPerPixel),
            static_cast<int>(baseLine * kLogicalPerPixel)};
}

void drawPosePicture(CDC& dc, const PictureRequest& request) {
    const PictureMapping mapping = pictureMapping(request.width, request.height);
    TracedPaths paths;
    if (request.trace) {
        paths = tracePaths(request.len1, request.len2);
        drawTrace(dc, mapping.origin, paths);
    }
    LinkageState pose;
    SolveLinkage(request.angle, static_cast<float>(request.len1), static_cast<float>(request.len2),
                 pose);
    DrawScene(dc, mapping.origin, pose);
    if (request.labels) {
        std::vector<std::vector<POINT>> drawnPaths;
        for (const std::vector<Point>* path : {&paths.couplerPoint, &paths.followerTip}) {
            std::vector<POINT> logical;
            logical.reserve(path->size());
            for (const Point p : *path) {
                logical.push_back(ToLogical(p));
            }
            drawnPaths.push_back(std::move(logical));
        }
        const std::array<PointLabel, 7> labels =
            PlacePointLabels(pose, pictureFrame(), drawnPaths, kTracePenWidth);
        DrawPointLabels(dc, labels, kLabelColor);
    }
}
