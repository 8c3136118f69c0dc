// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/covering_control.h"

#include <QWidget>

#include "paint/window_surface.h"

namespace velto::qt {

// Offers a control's strip repaints to its window's surface first, with the widget's own update as
// the fallback, and detaches the control on destruction.
CoveringControl::~CoveringControl() {
    if (m_surface != nullptr) m_surface->detach(*this);
}

// An override that can return true needs paintStrip overridden too, since the default one paints
// nothing.
bool CoveringControl::putsStrip(const QRect& /*strip*/) const {
    return false;
}

void CoveringControl::paintStrip(QPainter& /*painter*/, const QRegion& /*region*/) {}

void CoveringControl::repaintStrip(const QRect& strip) {
    if (m_surface == nullptr || !m_surface->holdRepaint(*this, strip)) {
        // Only schedules a paint event, so calls made before it runs are merged.
        coveringWidget().update(strip);
    }
}

}  // namespace velto::qt
