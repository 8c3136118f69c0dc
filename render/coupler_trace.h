// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CouplerTrace: the closed path of the coupler point H over one crank turn, for one pair of
// lengths, solved once and drawn under the pose.
#pragma once

#include <vector>

#include "model/linkage_state.h"
#include "model/point.h"
#include "platform/dc.h"
#include "render/picture_placement.h"

/// Where one point of the pose (a member of LinkageState, such as &LinkageState::couplerPoint)
/// is at every whole crank angle from 0 to 359 degrees for one crank length (Len 1) and rocker
/// length (Len 2), solved by SolveLinkage as a tick solves it, then at 0 again to close the
/// path.
std::vector<Point> TurnPath(int crankLength, int rockerLength, Point LinkageState::*point);

/// The trace's pen: a thin line, 0.3 mm wide in logical units, under the black links.
inline constexpr int kCouplerTracePenWidth = 3;
/// The trace's colour: H's path in velto-pose's pictures, blue.
inline constexpr COLORREF kCouplerTraceBlue = RGB(0, 102, 204);

/// H at every whole degree of one crank turn for one crank length (Len 1) and rocker length
/// (Len 2), solved by SolveLinkage as a tick solves it, kept until the lengths change.
class CouplerTrace {
public:
    /// An empty trace: nothing to draw until Follow is called.
    CouplerTrace() = default;

    /// Makes the trace the path for these lengths (model units, as the sliders give them),
    /// solving it only when they differ from the lengths it holds; true when it solved.
    bool Follow(int crankLength, int rockerLength);
    /// Forgets the path: the next Follow solves again.
    void Clear();
    /// True while no path is held.
    bool IsEmpty() const { return m_path.empty(); }

    /// H at crank angles 0 to 359 degrees, then at 0 again to close the path.
    const std::vector<Point>& Path() const { return m_path; }

    /// Draws the path as one polyline with the trace's pen, under the page mapping and at the
    /// scale DrawScene draws the pose with at this placement, so that it passes through the
    /// coupler point's dot. Leaves dc holding the pen it held before, no pen left allocated.
    /// Draws nothing while empty.
    void Draw(CDC& dc, const PicturePlacement& placement);

private:
    int m_crankLength = 0;
    int m_rockerLength = 0;
    std::vector<Point> m_path;
    /// The path in logical units at m_logicalScale, without a vertex that repeats the one
    /// before it (a stroke of no length would be a dot of its own); made again when the scale
    /// it is drawn at changes.
    std::vector<POINT> m_logical;
    double m_logicalScale = 0.0;
};
