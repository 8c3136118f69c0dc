// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// XWatcher: watches one program's window from outside, as the X server sees it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

/// A window's drawing area in window coordinates (pixels), inset from the client as velto's is.
struct AreaRect {
    int left, top, right, bottom;
};

/// A connection to the X server that waits for top-level windows to map, reads their pixels
/// and reports when the server draws into them (DAMAGE extension, requested directly).
class XWatcher {
public:
    /// Connects to $DISPLAY; check Ok() before use.
    XWatcher();
    ~XWatcher();
    XWatcher(const XWatcher&) = delete;
    XWatcher& operator=(const XWatcher&) = delete;

    /// True when connected and the server has DAMAGE.
    bool Ok() const { return m_ok; }
    /// Asks for the root window's map notifications; call before starting the program.
    void WatchRoot();
    /// The first top-level window wider than minWidth to be mapped, or 0 after timeoutMs.
    xcb_window_t WaitForMap(int minWidth, double timeoutMs);
    /// The window's drawing area: its size inset left 5, top 70, right 100, bottom 5.
    AreaRect DrawingArea(xcb_window_t window);
    /// The number of pure black pixels in rows [top, bottom) across [left, right).
    int CountBlack(xcb_window_t window, const AreaRect& rows);
    /// Starts damage reports for the window.
    void WatchDamage(xcb_window_t window);
    /// Waits up to timeoutMs for damage that meets area; returns its arrival time in
    /// milliseconds on the monotonic clock, or a negative value on timeout.
    double WaitDamage(const AreaRect& area, double timeoutMs);

    /// Milliseconds on the monotonic clock.
    static double NowMs();

private:
    bool WaitReadable(double timeoutMs);

    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = 0;
    std::uint8_t m_damageEvent = 0;
    bool m_ok = false;
};
