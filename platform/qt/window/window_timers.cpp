// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "window/window_timers.h"

#include <QTimerEvent>

#include "paint/window_surface.h"
#include "window/window_object.h"

namespace velto::qt {

bool WindowTimers::set(UINT_PTR id, UINT ms) {
    const int toolkitId = startTimer(static_cast<int>(ms), Qt::PreciseTimer);
    if (toolkitId == 0) return false;
    for (Timer& timer : m_timers) {
        if (timer.id == id) {
            killTimer(timer.toolkitId);
            timer.toolkitId = toolkitId;
            return true;
        }
    }
    m_timers.push_back({id, toolkitId});
    return true;
}

bool WindowTimers::kill(UINT_PTR id) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->id == id) {
            killTimer(it->toolkitId);
            m_timers.erase(it);
            return true;
        }
    }
    return false;
}

void WindowTimers::killAll() {
    for (const Timer& timer : m_timers) killTimer(timer.toolkitId);
    m_timers.clear();
}

void WindowTimers::timerEvent(QTimerEvent* event) {
    for (const Timer& timer : m_timers) {
        if (timer.toolkitId == event->timerId()) {
            // A window with a surface paints what the tick invalidated as soon as its message
            // has returned, without another pass through the event loop.
            if (WindowSurface* surface = m_window.surface()) {
                surface->tick(timer.id);
            } else {
                m_window.send(WM_TIMER, timer.id, 0);
            }
            return;
        }
    }
}

}  // namespace velto::qt
