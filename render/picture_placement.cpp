// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "render/picture_placement.h"

#include <algorithm>
#include <cmath>

namespace {

// Logical units in an inch under MM_LOMETRIC: the ratio the context's mapping scales by.
constexpr double kLogicalPerInch = 254.0;

// A pixel each side for the rounding of the origin and of the strokes' ends.
constexpr int kSlackPixels = 1;

// The extent's sides at a scale, unrounded.
struct Sides {
    double left;
    double bottom;
    double right;
    double top;
};

Sides SidesAt(double scale) {
    const LogicalBox& e = kPictureExtent;
    const LogicalBox& r = kPictureExtentReach;
    return {(e.left + r.left) * scale - r.left, (e.bottom + r.bottom) * scale - r.bottom,
            (e.right - r.right) * scale + r.right, (e.top - r.top) * scale + r.top};
}

}  // namespace

LogicalBox PictureExtentAt(double scale) {
    const Sides s = SidesAt(scale);
    return {static_cast<int>(std::floor(s.left)), static_cast<int>(std::floor(s.bottom)),
            static_cast<int>(std::ceil(s.right)), static_cast<int>(std::ceil(s.top))};
}

PicturePlacement PlacePicture(const RECT& area, int logicalDpi) {
    const double pixelsPerLogical = std::max(1, logicalDpi) / kLogicalPerInch;
    const double width =
        static_cast<double>(area.right - area.left - 2 * kSlackPixels) / pixelsPerLogical;
    const double height =
        static_cast<double>(area.bottom - area.top - 2 * kSlackPixels) / pixelsPerLogical;
    const LogicalBox& e = kPictureExtent;
    const LogicalBox& r = kPictureExtentReach;

    double scale = 1.0;
    if (e.right - e.left > width || e.top - e.bottom > height) {
        // Only the points scale: (extent − reach) × s + reach fits on both axes.
        const double reachX = r.left + r.right;
        const double reachY = r.bottom + r.top;
        scale = std::min((width - reachX) / (e.right - e.left - reachX),
                         (height - reachY) / (e.top - e.bottom - reachY));
        scale = std::clamp(scale, kSmallestScale, 1.0);
    }
    const Sides s = SidesAt(scale);
    // Centred: the box's left edge as far from the area's as its right edge, and its top edge
    // (y grows downward on the device, upward in logical units) as far as its bottom.
    const double x = (area.left + area.right - (s.left + s.right) * pixelsPerLogical) / 2.0;
    const double y = (area.top + area.bottom + (s.top + s.bottom) * pixelsPerLogical) / 2.0;
    return {POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}, scale};
}

LogicalBox AreaInLogical(const RECT& area, const PicturePlacement& placement, int logicalDpi) {
    const double logicalPerPixel = kLogicalPerInch / std::max(1, logicalDpi);
    const POINT o = placement.origin;
    // y grows downward on the device and upward in logical units.
    return {static_cast<int>(std::ceil((area.left - o.x) * logicalPerPixel)),
            static_cast<int>(std::ceil((o.y - area.bottom) * logicalPerPixel)),
            static_cast<int>(std::floor((area.right - o.x) * logicalPerPixel)),
            static_cast<int>(std::floor((o.y - area.top) * logicalPerPixel))};
}
