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

bool CouplerTrace::Follow(int crankLength, int rockerLength) {
    if (!m_path.empty() && crankLength == m_crankLength && rockerLength == m_rockerLength) {
        return false;
    }
    m_crankLength = crankLength;
    m_rockerLength = rockerLength;
    m_path.clear();
    m_path.reserve(kTurnDegrees + 1);
    LinkageState pose;
    for (int angle = 0; angle < kTurnDegrees; ++angle) {
        SolveLinkage(angle, static_cast<float>(crankLength), static_cast<float>(rockerLength),
                     pose);
        m_path.push_back(pose.couplerPoint);
    }
    // Closed on the first point rather than solved at 360, whose pose differs from 0's in the
    // last bits.
    m_path.push_back(m_path.front());
    return true;
}

void CouplerTrace::Clear() {
    m_path.clear();
}

void CouplerTrace::Draw(CDC& dc, const RECT& drawingArea) const {
    if (m_path.empty()) return;
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(0, drawingArea.bottom);
    CPen pen;
    pen.Attach(CreatePen(PS_SOLID, kCouplerTracePenWidth, kCouplerTraceGrey));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(ToLogical(m_path.front().x), ToLogical(m_path.front().y));
    for (std::size_t i = 1; i < m_path.size(); ++i) {
        dc.LineTo(ToLogical(m_path[i].x), ToLogical(m_path[i].y));
    }
    if (oldPen != nullptr) dc.SelectObject(oldPen);
    pen.DeleteObject();
}
