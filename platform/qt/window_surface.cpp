// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/window_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "platform/qt/window_object.h"

namespace velto::qt {

WindowSurface::WindowSurface(WindowObject& window) : m_window(window), m_pending(new QTimer) {
    m_pending->setSingleShot(true);
    m_pending->setInterval(0);
    QObject::connect(m_pending, &QTimer::timeout, [this] { validate(); });
}

WindowSurface::~WindowSurface() {
    m_pending->disconnect();
    m_pending->stop();
    if (WindowObject::dispatching()) {
        m_pending->deleteLater();
    } else {
        delete m_pending;
    }
}

void WindowSurface::invalidate(const QRect& rect) {
    const QWidget* widget = m_window.widget();
    if (widget == nullptr) return;
    const QRect clipped = rect & widget->rect();
    if (clipped.isEmpty()) return;
    m_invalid += clipped;
    if (!m_pending->isActive()) m_pending->start();
}

bool WindowSurface::validate() {
    const QWidget* widget = m_window.widget();
    // A hidden window is painted when it is shown; a paint does not nest in its own.
    if (m_invalid.isEmpty() || widget == nullptr || !widget->isVisible() || m_session != nullptr) {
        return true;
    }
    return record(nullptr);
}

bool WindowSurface::record(const QRegion* repainting) {
    QWidget* widget = m_window.widget();
    const QRegion region = m_invalid;
    m_invalid = QRegion();
    m_pending->stop();

    m_next.clear();
    m_context.emplace(m_recorder, ScreenLogicalDpi());
    PaintSession session{&*m_context, region.boundingRect()};
    // Put back below before session goes; a window destroyed meanwhile is gone with it.
    // cppcheck-suppress danglingLifetime
    m_session = &session;
    const HWND self = m_window.handle();
    m_window.send(WM_PAINT, 0, 0);
    // The paint may have destroyed the window, and this surface with it.
    if (WindowObject::fromHandle(self) == nullptr) return false;
    m_session = nullptr;
    m_context.reset();

    // A frame of another size is no base to compare with; one painted minimized is: where the
    // icon and the picture differ, the damage says so.
    const bool sameSize = m_haveFrame && m_frameSize == widget->size();
    // Only what was marked is repainted, as the paint's drawing is clipped to it.
    QRegion damage = sameSize ? m_damage.damage(m_frame, m_next, widget->size()) & region : region;
    m_frame.swap(m_next);
    m_frameSize = widget->size();
    m_frameMinimized = widget->isMinimized();
    m_haveFrame = true;
    if (repainting != nullptr) damage -= *repainting;
    if (!damage.isEmpty()) widget->update(damage);
    return true;
}

void WindowSurface::paint(QPaintEvent* event, const QRegion& confine) {
    QWidget* widget = m_window.widget();
    // What was never painted at this size, or was painted as the minimized window's icon, is
    // painted now, as an invalidation would have.
    if (!m_haveFrame || m_frameSize != widget->size() ||
        m_frameMinimized != widget->isMinimized()) {
        m_invalid += event->region();
    }
    if (m_session == nullptr && m_invalid.intersects(event->region()) &&
        !record(&event->region())) {
        return;
    }
    // The painter is clipped to the event's region: only that part is erased, and the list is
    // replayed into what of it lies inside confine.
    QPainter painter(widget);
    painter.fillRect(event->rect(), DialogBackground(m_window.handle()));
    if (confine.isEmpty()) {
        m_frame.replay(painter, event->region());
        return;
    }
    const QRegion drawn = event->region() & confine;
    if (drawn.isEmpty()) return;
    if (drawn != event->region()) painter.setClipRegion(drawn);
    m_frame.replay(painter, drawn);
}

PaintSession* CurrentPaintSession(HWND hWnd) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->surface() != nullptr ? window->surface()->session()
                                                             : nullptr;
}

}  // namespace velto::qt
