// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The basic types and handles of the windowing framework and of the toolkit boundary.
//
// On Windows they are Windows' own: this header includes the smallest Windows headers that
// declare them (<windef.h> for the types, handles, POINT and RECT; <winuser.h> and
// <commctrl.h> for the messages' structures and constants), never <windows.h>, so a
// translation unit may include <windows.h> before or after it. Elsewhere it declares them as
// Windows does: the same names, the same layouts, the same handle structures.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#include <windef.h>
#include <winuser.h>
// <commctrl.h> needs <windef.h> and <winuser.h> before it.
#include <commctrl.h>

// <winuser.h> maps these names to their A or W functions by macro. They name the framework's
// and the boundary's own functions (CWnd::SendMessage, toolkit::LoadIcon, CDC::DrawText, ...),
// which every translation unit must spell alike whatever it included first, so they are not macros
// after this header; Windows code calls the W functions by name (SendMessageW).
#undef AppendMenu
#undef DefWindowProc
#undef DrawText
#undef GetMenuString
#undef LoadIcon
#undef LoadString
#undef SendMessage
#else
// Windows' widths: LONG and DWORD 32 bits, the pointer-sized integers as wide as a pointer.
typedef int BOOL;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef std::int32_t LONG;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef DWORD COLORREF;

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// Opaque handles, declared as <windows.h> declares them with STRICT: each points at an object
// only a port knows; a drawing object's generic handle is void*.
struct HWND__;
struct HICON__;
struct HDC__;
struct HPEN__;
struct HMENU__;
struct HINSTANCE__;
typedef HWND__* HWND;
typedef HICON__* HICON;
typedef HICON HCURSOR;
typedef HDC__* HDC;
typedef void* HGDIOBJ;
typedef HPEN__* HPEN;
typedef HMENU__* HMENU;
typedef HINSTANCE__* HINSTANCE;

/// A point in integer units (the framework's CPoint).
typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

/// A rectangle in integer units, right and bottom exclusive (the framework's CRect).
typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;
#endif

// <windows.h> has these as macros; where it came first they are its own.
#ifndef RGB
/// Packs a colour as 0x00BBGGRR.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
#endif
#ifndef GetRValue
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
#endif
#ifndef LOWORD
constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
#endif
#ifndef MAKEWPARAM
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16);
}
#endif

namespace velto::toolkit {

// The boundary's values are its own on every platform: every port builds them, and they start
// at zero where POINT and RECT, Windows' own on Windows, have no member initialisers.

/// A point in integer units (device pixels unless the call says logical units).
struct Point {
    int x = 0;
    int y = 0;
};

/// A rectangle in integer units; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

#if defined(_WIN32)
/// The header of a WM_NOTIFY notification, which lParam points at: Windows' own.
using NotifyHeader = NMHDR;
/// TTN_GETDISPINFOA's request for a tip's text: Windows' own NMTTDISPINFOA, the structure the
/// framework and the tool's parent read. It has no member initialisers: value-initialise one.
using TipDisplayInfo = NMTTDISPINFOA;
#else
/// The header of a WM_NOTIFY notification, which lParam points at (Windows: NMHDR).
struct NotifyHeader {
    HWND hwndFrom = nullptr;  ///< the control that notifies
    UINT_PTR idFrom = 0;      ///< its control identifier
    UINT code = 0;            ///< what it tells, for example TTN_GETDISPINFOA
};

/// TTN_GETDISPINFOA: the text a tip is about to show, asked of the tool's parent (Windows:
/// NMTTDISPINFOA, the same layout). szText holds the tip's own text, which the parent may
/// replace, or it points lpszText at text of its own that lives until the message returns.
struct TipDisplayInfo {
    NotifyHeader hdr;
    char* lpszText = nullptr;
    char szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
#endif

}  // namespace velto::toolkit
