// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/win_api.h"

#include "toolkit.h"

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return velto::toolkit::SendMessage(hWnd, message, wParam, lParam);
}

int GetSystemMetrics(int nIndex) {
    return velto::toolkit::GetSystemMetrics(nIndex);
}

int GetDeviceCaps(HDC hDC, int nIndex) {
    return velto::toolkit::GetDeviceCaps(hDC, nIndex);
}
