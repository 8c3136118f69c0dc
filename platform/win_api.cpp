// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/win_api.h"

#include "toolkit.h"

// Forwards these free functions unchanged to the toolkit's functions of the same names; the
// velto::toolkit qualifier is what keeps each body from calling itself.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return velto::toolkit::SendMessage(hWnd, message, wParam, lParam);
}

#if !defined(_WIN32)
int GetSystemMetrics(int nIndex) {
    return velto::toolkit::GetSystemMetrics(nIndex);
}
#endif

int velto::gdi::GetDeviceCaps(HDC hDC, int nIndex) {
    return velto::toolkit::GetDeviceCaps(hDC, nIndex);
}
