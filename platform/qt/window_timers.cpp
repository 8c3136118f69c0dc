// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/window_timers.h"

#include <QTimerEvent>

#include "platform/qt/window_object.h"
#include "platform/qt/window_surface.h"

namespace velto::qt {

// The new toolkit timer is started before the table is searched, so when startTimer gives 0 an
// older timer under the same id keeps running. An id already in timers_ has its toolkit timer
// swapped in place, which keeps one entry per id.
bool WindowTimers::set(UINT_PTR id, UINT ms) {
    const int toolkitId = startTimer(static_cast<int>(ms), Qt::PreciseTimer);
    if (toolkitId == 0) return false;
    for (Timer& timer : timers_) {
        if (timer.id == id) {
            killTimer(timer.toolkitId);
            timer.toolkitId = toolkitId;
            return true;
        }
    }
    timers_.push_back({id, toolkitId});
    return true;
}

bool WindowTimers::kill(UINT_PTR id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->id == id) {
            killTimer(it->toolkitId);
            timers_.erase(it);
            return true;
        }
    }
    return false;
}

void WindowTimers::killAll() {
    for (const Timer& timer : timers_) killTimer(timer.toolkitId);
    timers_.clear();
}

void WindowTimers::timerEvent(QTimerEvent* event) {
    for (const Timer& timer : timers_) {
        if (timer.toolkitId == event->timerId()) {
            // The handle is copied first, since the handler may destroy the window and this object
            // with it; after the send nothing is read through members.
            const HWND self = window_.handle();
            window_.send(WM_TIMER, timer.id, 0);
            // What the tick invalidated is painted as soon as its message has returned,
            // without another pass through the event loop.
            if (WindowObject* window = WindowObject::fromHandle(self);
                window && window->surface()) {
                window->surface()->validate();
            }
            // The loop must not go on from here: the handler may have changed timers_ through set
            // or kill.
            return;
        }
    }
}

}  // namespace velto::qt
