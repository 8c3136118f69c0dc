// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CLinkageDlg: the main window, with the picture, the buttons and the four sliders.
#pragma once

#include "platform/dialog.h"
#include "platform/slider_ctrl.h"
#include "render/coupler_trace.h"

/// The main dialog (IDD_LINKAGE_DIALOG). Each timer tick solves the pose from the sliders,
/// advances the crank while running, and repaints the drawing area.
class CLinkageDlg : public CDialog {
public:
    /// Makes the dialog object for the main template; creates no window.
    explicit CLinkageDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    /// Opens the About box for IDM_ABOUTBOX, turns the coupler point's trace on or off for
    /// IDM_TRACE_COUPLER, puts the drawing area on the clipboard for IDM_COPY_PICTURE (low
    /// four bits ignored); else default processing.
    void OnSysCommand(UINT nID, LPARAM lParam);
    /// Draws the coupler point's trace when it is on, then the pose; or the icon while
    /// minimized.
    void OnPaint();
    /// The icon shown while the minimized window is dragged.
    HCURSOR OnQueryDragIcon();
    /// One tick of the animation.
    void OnTimer(UINT_PTR nIDEvent);
    /// "Start": the crank turns from the next tick.
    void OnStart();
    /// "Stop": the crank halts where it is.
    void OnStop();
    /// The Speed slider's value tip: degrees per tick (Speed / 10, as the crank advances).
    void OnSpeedTip(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    friend class LinkageDlgTestAccess;

    /// The drawing area: the inside of the picture's frame (the group box) in client pixels,
    /// as the dialog laid it out in its font at its DPI, within the frame's lines.
    CRect GetDrawingArea() const;

    CSliderCtrl m_sliderLen1;
    CSliderCtrl m_sliderLen2;
    CSliderCtrl m_sliderSpeed;
    CSliderCtrl m_sliderAngle;
    HICON m_hIcon;
    /// The program icon at the small size, for the caption and the taskbar button.
    HICON m_hIconSmall;
    /// True while the coupler point's path is drawn under the pose; off when the window opens.
    bool m_traceCouplerPoint = false;
    /// The path for the lengths the last tick solved with, while the trace is on.
    CouplerTrace m_couplerTrace;
};
