// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Free functions of the windowing API that the program calls directly.
#pragma once

#include "win_defs.h"

/// Sends a message to hWnd's window procedure and returns its result; 0 for a null handle.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
#if !defined(_WIN32)
/// System metrics: SM_CXICON/SM_CYICON (32), SM_CXSMICON/SM_CYSMICON (16); 0 for others. On
/// Windows it is Windows' own (<winuser.h>, which the basic types include).
int GetSystemMetrics(int nIndex);
#endif

// GDI has a GetDeviceCaps of its own, which knows no picture of the port's: the framework's is
// in velto::gdi, callable unqualified as the pen functions are (pen.h).
namespace velto::gdi {
/// A device context's capability: LOGPIXELSX or LOGPIXELSY, the device pixels per inch that
/// its MM_LOMETRIC mapping maps 254 logical units to; 0 for other indexes.
int GetDeviceCaps(HDC hDC, int nIndex);
}  // namespace velto::gdi

using namespace velto::gdi;  // NOLINT(google-build-using-namespace)
