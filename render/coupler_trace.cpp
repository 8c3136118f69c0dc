// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "render/coupler_trace.h"

#include <cstddef>

#include "model/linkage.h"
#include "model/linkage_state.h"
#include "platform/pen.h"
#include "render/scene.h"

namespace {

// One crank turn in whole degrees, as the Angle slider's positions give them.
constexpr int kTurnDegrees = 360;

}  // namespace

std::vector<Point> TurnPath(int crankLength, int rockerLength, Point LinkageState::*point) {
    std::vector<Point> path;
    path.reserve(kTurnDegrees + 1);
    LinkageState pose;
    for (int angle = 0; angle < kTurnDegrees; ++angle) {
        SolveLinkage(angle, static_cast<float>(crankLength), static_cast<float>(rockerLength),
                     pose);
        path.push_back(pose.*point);
    }
    // Closed on the first point rather than solved at 360, whose pose differs from 0's in the
    // last bits.
    path.push_back(path.front());
    return path;
}

bool CouplerTrace::Follow(int crankLength, int rockerLength) {
    // The emptiness test comes first because Clear leaves the stored lengths as they were: without
    // it, following the same lengths after Clear would return false with no path held.
    if (!m_path.empty() && crankLength == m_crankLength && rockerLength == m_rockerLength) {
        return false;
    }
    m_crankLength = crankLength;
    m_rockerLength = rockerLength;
    m_path = TurnPath(crankLength, rockerLength, &LinkageState::couplerPoint);
    // Draw compares only the scale, so new lengths at an unchanged scale would keep the old
    // vertices if these were not dropped here.
    m_logical.clear();
    m_logicalScale = 0.0;
    return true;
}

void CouplerTrace::Clear() {
    m_path.clear();
    m_logical.clear();
    m_logicalScale = 0.0;
}

void CouplerTrace::Draw(CDC& dc, const PicturePlacement& placement) {
    if (m_path.empty()) return;
    if (m_logical.empty() || placement.scale != m_logicalScale) {
        m_logical.clear();
        for (const Point& h : m_path) {
            const POINT p = ToLogical(h, placement.scale);
            // Only the last kept vertex is compared: (400,300), (400,300), (401,300) keeps two,
            // while a later return to (400,300) stays, so the path still closes.
            if (m_logical.empty() || p.x != m_logical.back().x || p.y != m_logical.back().y) {
                m_logical.push_back(p);
            }
        }
        m_logicalScale = placement.scale;
    }
    // The origin enters here and not in the cached vertices, so moving the picture at the same
    // scale reuses them.
    SetPageMapping(dc, placement.origin);
    CPen pen;
    pen.Attach(CreatePen(PS_SOLID, kCouplerTracePenWidth, kCouplerTraceBlue));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(m_logical.front().x, m_logical.front().y);
    for (std::size_t i = 1; i < m_logical.size(); ++i) dc.LineTo(m_logical[i].x, m_logical[i].y);
    // The old pen goes back first, since GDI does not delete a pen still selected into a context.
    if (oldPen != nullptr) dc.SelectObject(oldPen);
    pen.DeleteObject();
}
