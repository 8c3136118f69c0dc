// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// ResourceIcons: the program's icon resources, loaded at a size, and again at another.
#pragma once

#include <windows.h>

namespace velto::win32 {

/// The program's own icon resources (res/windows), each loaded once at each size asked for; they
/// live as long as the process, as shared icons do. Each is remembered with its resource, so
/// that a window moved to a screen of another scale can have its icons at the new size.
class ResourceIcons {
public:
    /// Icon id at size × size pixels (0: the system's large icon size); Windows picks the
    /// group's image of that size, else scales the nearest. Null when there is no such icon.
    static HICON Load(UINT id, int size);
    /// The icon of icon's resource at size × size pixels; null when icon is not one Load
    /// handed out.
    static HICON AtSize(HICON icon, int size);
    /// WM_DPICHANGED: the window's small and large icons, where they are the program's
    /// resources, set again at their sizes for dpi.
    static void FollowDpi(HWND hWnd, UINT dpi);
};

}  // namespace velto::win32
