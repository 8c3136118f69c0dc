// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DpiFunctions: the per-monitor DPI calls of newer Windows, where they exist.
#pragma once

#include <windows.h>

namespace velto::win32 {

/// The DPI functions of newer Windows, looked up at run time (Windows 10 1607 and Wine 5 have
/// them); each falls back to what every Windows has.
class DpiFunctions {
public:
    /// The DPI of the screen the window is on; the system's DPI where Windows cannot tell.
    static UINT ForWindow(HWND hWnd);
    /// A system metric at dpi (GetSystemMetricsForDpi), else at the system's DPI.
    static int SystemMetric(int index, UINT dpi);
    /// The DPI a window and its children are laid out at: the last WM_DPICHANGED's for its
    /// top-level window, else ForWindow's.
    static UINT LaidOutAt(HWND hWnd);
    /// Records dpi as the one hWnd (a top-level window) is laid out at now.
    static void SetLaidOutAt(HWND hWnd, UINT dpi);
    /// Takes the record away, as a window's properties must be before it goes.
    static void ForgetLaidOutAt(HWND hWnd);
};

}  // namespace velto::win32
