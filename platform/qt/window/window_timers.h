// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// WindowTimers: one window's timers, turned into WM_TIMER.
#pragma once

#include <QObject>
#include <vector>

#include "win_types.h"

namespace velto::qt {

class WindowObject;

/// The timers of one window, whatever its widget: each toolkit timer event becomes WM_TIMER
/// with the timer's identifier, and what that tick invalidated is painted as soon as the
/// message has returned.
class WindowTimers : public QObject {
public:
    explicit WindowTimers(WindowObject& window) : m_window(window) {}

    /// Starts or restarts timer id with a period of ms milliseconds.
    bool set(UINT_PTR id, UINT ms);
    bool kill(UINT_PTR id);
    /// Stops every timer.
    void killAll();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Timer {
        UINT_PTR id;
        int toolkitId;
    };
    WindowObject& m_window;
    std::vector<Timer> m_timers;
};

}  // namespace velto::qt
