// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/slider_ctrl.h"

#include "platform/win_api.h"

// Each method becomes one or two trackbar messages to the control's window, which keeps the range
// and position itself, so the class holds no copy.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // wParam carries the redraw flag, lParam the new end.
    SendMessage(TBM_SETRANGEMIN, bRedraw, nMin);
    SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}

void CSliderCtrl::SetPos(int nPos) {
    SendMessage(TBM_SETPOS, TRUE, nPos);
}

int CSliderCtrl::GetPos() const {
    return static_cast<int>(::SendMessage(m_hWnd, TBM_GETPOS, 0, 0));
}

int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMIN, 0, 0));
}

int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMAX, 0, 0));
}
