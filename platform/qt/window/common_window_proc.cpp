// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "window/common_window_proc.h"

#include <QWidget>
#include <QWindow>

#include "gdi/device_context.h"
#include "gdi/icon_object.h"
#include "window/window_object.h"

namespace velto::qt {

// Handles the messages that window classes treat alike; Trackbar::trackbarProc, for one, passes on
// what it does not handle itself. Icon changes, background erasing and system commands act on the
// window's widget, and other messages return 0. SC_CLOSE only sends WM_CLOSE; the window is
// destroyed when that message arrives here.
LRESULT CommonWindowProc(WindowObject& window, UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = window.widget();
    if (widget == nullptr) return 0;
    switch (message) {
        case WM_SETICON: {
            const HICON previous =
                window.setIcon(wParam == ICON_BIG, reinterpret_cast<HICON>(lParam));
            // Only a top-level widget shows the icon. The big one wins, so setting a small icon
            // while a big one exists changes nothing visible.
            if (widget->isWindow()) {
                const HICON big = window.icon(true);
                widget->setWindowIcon(IconOf(big != nullptr ? big : window.icon(false)));
            }
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_ICONERASEBKGND: {
            DeviceContext* dc = DeviceContext::fromHandle(reinterpret_cast<HDC>(wParam));
            if (dc == nullptr) return 0;
            dc->fill(QRect(0, 0, widget->width(), widget->height()),
                     DialogBackground(window.handle()));
            // Nonzero reports the background as erased; the 0 above means wParam named no device
            // context.
            return 1;
        }
        case WM_SYSCOMMAND:
            // The low four bits don't count towards the command: 0xF063 still matches SC_CLOSE,
            // 0xF060.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    return window.send(WM_CLOSE, 0, 0);
                case SC_MOVE:
                    // Only works while a mouse button is down on some platforms; harmless else.
                    if (QWindow* handle = widget->windowHandle()) handle->startSystemMove();
                    return 0;
                case SC_MINIMIZE:
                    widget->showMinimized();
                    return 0;
                case SC_RESTORE:
                    widget->showNormal();
                    return 0;
                case SC_KEYMENU:
                    window.trackSystemMenu(widget->mapToGlobal(QPoint(0, 0)));
                    return 0;
                default:
                    return 0;
            }
        case WM_CLOSE:
            // Keep this last: nothing here uses window or widget once destroy has run.
            window.destroy();
            return 0;
        default:
            // WM_PAINT: the toolkit's paint event has already validated the region.
            // WM_TIMER, WM_QUERYDRAGICON and the rest: nothing to do, result 0.
            return 0;
    }
}

}  // namespace velto::qt
