// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// A pose drawn as the window draws it, optionally over the paths of H and K: velto-pose's
// pictures and the window's Copy Picture.
#pragma once

#include <vector>

#include "model/point.h"
#include "platform/dc.h"
#include "render/coupler_trace.h"
#include "render/drawing_area.h"
#include "render/point_labels.h"

/// What one picture shows and how big it is.
struct PictureRequest {
    int angle = 0;  ///< ANGLE, whole degrees 0 to 720.
    int len1 = 0;   ///< LEN1, 1 to 10.
    int len2 = 0;   ///< LEN2, 20 to 25.
    int width = 0;  ///< Device pixels.
    int height = 0;
    bool trace = false;   ///< Draw the paths of H and K under the pose.
    bool labels = false;  ///< Letter every joint and pivot.
};

/// The coupler point's path, drawn under the pose.
inline constexpr COLORREF kCouplerTraceColor = kCouplerTraceBlue;
/// The follower tip's path, drawn under the pose.
inline constexpr COLORREF kFollowerTraceColor = RGB(230, 120, 0);
/// Both paths' pen width in logical units: 0.4 mm, thinner than the links' 0.7 mm.
inline constexpr int kTracePenWidth = 4;
/// The colour of the points' letters.
inline constexpr COLORREF kLabelColor = RGB(0, 0, 0);
/// The DPI under which a picture of the default size maps MM_LOMETRIC, as the window does on
/// a 96 dpi screen.
inline constexpr int kPictureDpi = 96;
/// The colour a picture is drawn on.
inline constexpr COLORREF kPictureBackground = RGB(255, 255, 255);

/// Where H and K are over one crank turn, solved as the window solves them.
struct TracedPaths {
    std::vector<Point> couplerPoint;  ///< H at each of kTurnAngles, then at the first again.
    std::vector<Point> followerTip;   ///< K at the same angles.
};

/// The closed paths of H and K for one LEN1 and LEN2: every vertex a pose the window shows.
TracedPaths tracePaths(int len1, int len2);

/// The window's drawing area for a width x height picture taken as the client area: its
/// bottom edge, 5 px above the picture's, is the base line of the page mapping.
RECT pictureDrawingArea(int width, int height);

/// Where and how large a picture draws the mechanism: the logical DPI its device maps
/// MM_LOMETRIC at, and the device pixel of the logical origin.
struct PictureMapping {
    int logicalDpi = kPictureDpi;
    POINT origin{};
    bool operator==(const PictureMapping& o) const {
        return logicalDpi == o.logicalDpi && origin.x == o.origin.x && origin.y == o.origin.y;
    }
};

/// The mapping of a width x height picture: the default picture (kDefaultPictureWidth x
/// kDefaultPictureHeight at kPictureDpi, which holds every pose the sliders allow, supports
/// and pens included) scaled by the largest factor n / kPictureDpi, n whole, that fits both
/// sides, and centred, its origin rounded to a whole pixel (x down, y to the nearest). The
/// default size maps as the window does at 96 dpi, and every size shows the whole drawing.
PictureMapping pictureMapping(int width, int height);

/// The default picture in logical units under its mapping: what every picture shows, so the
/// letters of --labels are kept inside it.
LogicalBox pictureFrame();

/// Draws the picture onto dc (its background already filled; its logical DPI
/// pictureMapping(request.width, request.height).logicalDpi): with trace, the two paths as
/// thin polylines under the same mapping, then the pose by DrawScene, then with labels the
/// points' letters, placed by PlacePointLabels inside pictureFrame() clear of the scene and
/// the paths. Leaves dc holding the pen it held before, with no pen left allocated.
void drawPosePicture(CDC& dc, const PictureRequest& request);
