// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture of the mechanism: model coordinates to the page, and the strokes of one pose.
#pragma once

#include <array>
#include <cstdint>

#include "model/linkage_state.h"
#include "model/point.h"
#include "platform/dc.h"

/// Model units to logical units (0.1 mm): (v + 25) × 15 in double precision, truncated
/// toward zero. NaN gives 0; a result beyond the 32-bit range saturates at its nearer end.
std::int32_t ToLogical(float v);

/// A model point in logical units: ToLogical of each coordinate.
POINT ToLogical(Point p);

/// Model units to logical units (0.1 mm) at `scale` times the picture's size: (v + 25) × 15 ×
/// scale, NaN and the 32-bit range as ToLogical(v), which is ToLogical(v, 1).
std::int32_t ToLogical(float v, double scale);

/// A model point in logical units at `scale` times the picture's size.
POINT ToLogical(Point p, double scale);

/// Where the icon's top-left corner goes to centre a cxIcon × cyIcon icon in the client
/// area (device pixels): (w − cx + 1) / 2 and (h − cy + 1) / 2, truncating toward zero.
POINT IconOrigin(const RECT& client, int cxIcon, int cyIcon);

/// Pen widths of the scene in logical units: 0.7 mm links, 3 mm joints, 5 mm coupler point.
inline constexpr int kLinkPenWidth = 7;
inline constexpr int kJointPenWidth = 30;
inline constexpr int kCouplerPointPenWidth = 50;

/// One run of the scene: a polyline in logical units drawn with one pen; a run of two equal
/// points is a dot as wide as the pen.
struct SceneStroke {
    int penWidth = 0;
    int count = 0;  ///< Points used, 2 to 4.
    std::array<POINT, 4> points{};
};

/// Every stroke of a pose's scene.
using SceneStrokes = std::array<SceneStroke, 18>;

/// The strokes DrawScene draws for a pose, in its drawing order: the links, the three
/// supports, then the joint dots over the line ends. Needs no device and allocates nothing.
SceneStrokes SceneStrokesOf(const LinkageState& pose);

/// The strokes of SceneStrokesOf(pose) with their points at `scale` times the picture's size
/// (ToLogical(p, scale)), their pens as wide as ever.
SceneStrokes SceneStrokesOf(const LinkageState& pose, double scale);

/// Sets the page mapping the scene is drawn under: MM_LOMETRIC, with the logical origin (the
/// crank pivot's support 25 model units left of and below the crank pivot) at device pixel
/// origin. How many pixels a logical unit takes is the device's logical DPI / 254.
void SetPageMapping(CDC& dc, POINT origin);

/// Draws the pose: links, supports and joint dots in black, under the page mapping with the
/// logical origin at `origin` (device pixels). Leaves dc holding the pen it held before,
/// with no pen left allocated.
void DrawScene(CDC& dc, POINT origin, const LinkageState& pose);

/// Draws the pose as DrawScene(dc, origin, pose) does with its points at `scale` times the
/// picture's size (SceneStrokesOf(pose, scale)), its pens as wide as ever.
void DrawScene(CDC& dc, POINT origin, double scale, const LinkageState& pose);

/// Draws the pose as the window does: with the logical origin at the left of the client area
/// on the drawing area's bottom edge (device pixels).
void DrawScene(CDC& dc, const RECT& drawingArea, const LinkageState& pose);
