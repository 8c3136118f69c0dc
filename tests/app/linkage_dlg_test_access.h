// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Reaches the main dialog's handlers and members as the platform and the dialog itself do.
#pragma once

#include "app/linkage_dlg.h"
#include "platform/win_api.h"
#include "res/resource.h"

/// The dialog's friend in the tests.
class LinkageDlgTestAccess {
public:
    /// One tick, as the dialog's timer sends it.
    static void Tick(CLinkageDlg& dlg) { dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0); }
    static CSliderCtrl& Angle(CLinkageDlg& dlg) { return dlg.m_sliderAngle; }
    static CSliderCtrl& Speed(CLinkageDlg& dlg) { return dlg.m_sliderSpeed; }
    static CSliderCtrl& Len1(CLinkageDlg& dlg) { return dlg.m_sliderLen1; }
    static CSliderCtrl& Len2(CLinkageDlg& dlg) { return dlg.m_sliderLen2; }
    static HICON Icon(CLinkageDlg& dlg) { return dlg.m_hIcon; }
    static const CouplerTrace& Trace(CLinkageDlg& dlg) { return dlg.m_couplerTrace; }
    static bool TraceOn(const CLinkageDlg& dlg) { return dlg.m_traceCouplerPoint; }
    static bool LabelPoints(const CLinkageDlg& dlg) { return dlg.m_labelPoints; }
    static bool ShowValues(const CLinkageDlg& dlg) { return dlg.m_showValues; }
    static CRect DrawingArea(const CLinkageDlg& dlg) { return dlg.GetDrawingArea(); }
};
