// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Where the window puts the picture in its drawing area, and at what size: at its own size
// where it fits, else fitted.
#pragma once

#include "platform/dc.h"
#include "render/point_labels.h"

/// The box (logical units, y up, at the picture's own size: ToLogical) that holds every stroke
/// of every pose the sliders allow (ANGLE 0 to 720, LEN1 1 to 10, LEN2 20 to 25), the supports
/// and the pens' half widths included: from the crank pin's dot at LEN1 10, ANGLE 180 on the
/// left to the follower's tip on the right, from the supports' feet to the rocker's support.
inline constexpr LogicalBox kPictureExtent{210, 71, 1764, 1054};

/// How far kPictureExtent's sides lie beyond the strokes' points that reach them (logical
/// units): the half width, rounded up, of the pen that reaches furthest on that side (the
/// joint dots' on the left, the links' elsewhere). A pen keeps its width at any scale, so at
/// scale s each side lies at (side − reach) × s + reach, from s = 1 down to kSmallestScale.
inline constexpr LogicalBox kPictureExtentReach{15, 4, 4, 4};

/// The smallest scale the window draws the picture at; down to it kPictureExtentReach holds
/// (below about 1/7 the coupler point's wider dot would reach past the links).
inline constexpr double kSmallestScale = 0.25;

/// Where the window draws the picture: the logical origin's device pixel and the factor its
/// model units are scaled by (SceneStrokesOf(pose, scale)).
struct PicturePlacement {
    POINT origin{};
    /// 1: the picture's own size, 1.5 mm a model unit; less where that does not fit.
    double scale = 1.0;
};

/// kPictureExtent at `scale` times the picture's size (the pens' reach unscaled), in logical
/// units rounded outward.
LogicalBox PictureExtentAt(double scale);

/// Places the picture in area (device pixels) on a context whose MM_LOMETRIC maps 254 logical
/// units to logicalDpi device pixels: at its own size where kPictureExtent fits in area less a
/// pixel of slack on each side, else at the largest scale (not below kSmallestScale) at which
/// PictureExtentAt(scale) fits; in both cases centred in area.
PicturePlacement PlacePicture(const RECT& area, int logicalDpi);

/// Area (device pixels) in the logical units of the page mapping the picture is drawn under
/// at this placement, on a context whose MM_LOMETRIC maps 254 logical units to logicalDpi
/// device pixels; rounded inward, so that what lies inside the box lies inside the area.
LogicalBox AreaInLogical(const RECT& area, const PicturePlacement& placement, int logicalDpi);
