// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The boundary's device contexts and pens on GDI32. A window's paint context is GDI's own; a
// picture's (picture_context.h) is a memory DC whose mapping the port sets, so that
// MM_LOMETRIC maps at the picture's logical DPI whatever the screen's.
#include <windows.h>

#include <string>

#include "dpi_functions.h"
#include "picture_context.h"
#include "toolkit.h"

namespace velto::toolkit {

// Device contexts and pens -----------------------------------------------------------------------

bool IsDeviceContext(HDC hDC) {
    const DWORD type = hDC != nullptr ? GetObjectType(hDC) : 0;
    return type == OBJ_DC || type == OBJ_MEMDC;
}

namespace {

// The DPI a window's context maps MM_LOMETRIC at: the screen's the window is on. GDI's own
// MM_LOMETRIC follows the system's DPI, which a per-monitor aware window moved to a screen of
// another scale no longer has; there the port maps it itself.
int WindowContextDpi(HDC hDC) {
    const int system = ::GetDeviceCaps(hDC, LOGPIXELSX);
    const HWND window = WindowFromDC(hDC);
    return window != nullptr ? static_cast<int>(win32::DpiFunctions::LaidOutAt(window)) : system;
}

}  // namespace

int GetDeviceCaps(HDC hDC, int index) {
    if (!IsDeviceContext(hDC) || (index != LOGPIXELSX && index != LOGPIXELSY)) return 0;
    if (const win32::PictureContext* picture = win32::PictureContext::Find(hDC)) {
        return picture->LogicalDpi();
    }
    return WindowContextDpi(hDC);
}

int SetMapMode(HDC hDC, int mode) {
    if (mode != MM_TEXT && mode != MM_LOMETRIC) return 0;
    if (win32::PictureContext* picture = win32::PictureContext::Find(hDC)) {
        return picture->SetMapMode(mode);
    }
    const int dpi = WindowContextDpi(hDC);
    if (mode == MM_LOMETRIC && dpi != ::GetDeviceCaps(hDC, LOGPIXELSX)) {
        const int before = ::GetMapMode(hDC);
        ::SetMapMode(hDC, MM_ANISOTROPIC);
        ::SetWindowExtEx(hDC, 254, 254, nullptr);
        ::SetViewportExtEx(hDC, dpi, -dpi, nullptr);
        return before == MM_ANISOTROPIC ? MM_LOMETRIC : before;
    }
    const int before = ::SetMapMode(hDC, mode);
    return before == MM_ANISOTROPIC ? MM_LOMETRIC : before;
}

bool SetViewportOrgEx(HDC hDC, int x, int y, Point* previous) {
    if (win32::PictureContext* picture = win32::PictureContext::Find(hDC)) {
        return picture->SetViewportOrg(x, y, previous);
    }
    POINT old{};
    const bool done = ::SetViewportOrgEx(hDC, x, y, &old) != FALSE;
    if (done && previous != nullptr) *previous = Point{old.x, old.y};
    return done;
}

bool MoveToEx(HDC hDC, int x, int y, Point* previous) {
    POINT old{};
    const bool done = ::MoveToEx(hDC, x, y, &old) != FALSE;
    if (done && previous != nullptr) *previous = Point{old.x, old.y};
    return done;
}

bool LineTo(HDC hDC, int x, int y) {
    if (win32::PictureContext* picture = win32::PictureContext::Find(hDC)) {
        return picture->LineTo(x, y);
    }
    return ::LineTo(hDC, x, y) != FALSE;
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ pen) {
    if (pen == nullptr || GetObjectType(pen) != OBJ_PEN) return nullptr;
    return ::SelectObject(hDC, pen);
}

bool DrawIcon(HDC hDC, int x, int y, HICON icon) {
    return icon != nullptr && ::DrawIcon(hDC, x, y, icon) != FALSE;
}

// Text in a window's paint context, in the window's font (a dialog's: WM_GETFONT, its dialog
// font), as a dialog's static text is drawn: the window text colour on no background.
bool DrawText(HDC hDC, const char* text, const Rect& rect) {
    const DWORD type = GetObjectType(hDC);
    if (type != OBJ_DC && type != OBJ_MEMDC) return false;
    // Pictures leave text out.
    if (win32::PictureContext::Find(hDC) != nullptr) return true;
    const HWND window = WindowFromDC(hDC);
    HFONT font = window != nullptr ? reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0))
                                   : nullptr;
    if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const HGDIOBJ oldFont = ::SelectObject(hDC, font);
    const int oldMode = SetBkMode(hDC, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    // UTF-8 to UTF-16, here rather than beside the window code, so that a program that only
    // draws pictures links none of it.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
    if (length > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    const int height = DrawTextW(hDC, wide.c_str(), static_cast<int>(wide.size()), &r,
                                 DT_LEFT | DT_TOP | DT_NOPREFIX);
    SetTextColor(hDC, oldColor);
    SetBkMode(hDC, oldMode);
    ::SelectObject(hDC, oldFont);
    return height != 0 || wide.empty();
}

HPEN CreatePen(int style, int width, COLORREF color) {
    return ::CreatePen(style, width, color);
}

bool DeleteObject(HGDIOBJ object) {
    if (object == nullptr || GetObjectType(object) != OBJ_PEN) return false;
    if (object == ::GetStockObject(BLACK_PEN)) return true;
    return ::DeleteObject(object) != FALSE;
}

HGDIOBJ GetStockObject(int object) {
    return object == BLACK_PEN ? ::GetStockObject(BLACK_PEN) : nullptr;
}

}  // namespace velto::toolkit
