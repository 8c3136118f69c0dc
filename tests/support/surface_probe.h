// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// SurfaceProbe: what tests read back of a window's retained painting on the Qt port.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include "platform/qt/paint/display_list.h"
#include "platform/qt/paint/frame_presenter.h"
#include "platform/qt/paint/window_surface.h"

namespace velto::qt {

/// A window surface's state that only tests read: the product never needs it.
class SurfaceProbe {
public:
    /// The list of the last paint.
    static const DisplayList& frame(const WindowSurface& surface) { return surface.m_frame; }
    /// The frame image: the last list drawn over frameImageArea() (client coordinates),
    /// without the controls; beyond that area the window's own pixels are its background.
    static const QImage& frameImage(const WindowSurface& surface) { return *surface.m_image; }
    /// The part of the client area the frame image holds.
    static QRect frameImageArea(const WindowSurface& surface) { return surface.m_drawnArea; }
    /// Where the list's drawing is kept; empty: no limit.
    static const QRegion& confinement(const WindowSurface& surface) { return surface.m_confine; }
    /// Whether part of the window is marked and not yet painted.
    static bool needsPaint(const WindowSurface& surface) { return !surface.m_invalid.isEmpty(); }
    /// Waits until what was presented has reached the screen (for a reader of it).
    static void finishPresenting(const WindowSurface& surface) {
        if (surface.m_presenter != nullptr) surface.m_presenter->finish();
    }
};

}  // namespace velto::qt
