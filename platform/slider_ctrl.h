// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CSliderCtrl: the trackbar control, driven by its messages.
#pragma once

#include "platform/wnd.h"

/// A trackbar. Positions are integers and always lie within the range: a position outside
/// it is clamped to the nearer end, and a new range re-clamps the position.
class CSliderCtrl : public CWnd {
public:
    CSliderCtrl() = default;

    /// Sets the range (TBM_SETRANGEMIN, then TBM_SETRANGEMAX).
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    /// Sets the position (TBM_SETPOS, redraw on), clamped to the range.
    void SetPos(int nPos);
    /// The current position (TBM_GETPOS), whether the user or the program set it.
    int GetPos() const;
    /// The range's ends (TBM_GETRANGEMIN, TBM_GETRANGEMAX).
    int GetRangeMin() const;
    int GetRangeMax() const;
};
