// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The basic types and handles of the windowing framework and of the toolkit boundary.
//
// Where <windows.h> declares the same name, it is declared here exactly as it is there (the
// same type, the same handle structure, the same macro), so both headers can be included in
// one translation unit in either order. The structures of <windows.h> (RECT, POINT) are not
// here: the framework has them in rect.h and point.h, the boundary uses toolkit::Rect and
// toolkit::Point.
#pragma once

#include <cstdint>

#if defined(_WIN32)
// The data model of Windows: long is 32 bits wide, pointers 32 or 64.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned long DWORD;
typedef unsigned int UINT;
typedef long LONG;
#if defined(_WIN64)
typedef long long INT_PTR;
typedef unsigned long long UINT_PTR;
typedef long long LONG_PTR;
#else
typedef int INT_PTR;
typedef unsigned int UINT_PTR;
typedef long LONG_PTR;
#endif
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
#else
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
#endif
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

/// The header of a WM_NOTIFY notification, which lParam points at (Win32: NMHDR).
struct NotifyHeader {
    HWND hwndFrom = nullptr;  ///< the control that notifies
    UINT_PTR idFrom = 0;      ///< its control identifier
    UINT code = 0;            ///< what it tells, for example TTN_GETDISPINFOA
};

/// TTN_GETDISPINFOA: the text a tip is about to show, asked of the tool's parent (Win32:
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

}  // namespace velto::toolkit
