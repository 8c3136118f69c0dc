// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CLinkageDlg: the main window, with the picture, the buttons and the four sliders.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/slider_ctrl.h"
#include "render/coupler_trace.h"
#include "render/values_readout.h"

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
    /// IDM_TRACE_COUPLER, the points' letters for IDM_LABEL_POINTS, the readout for
    /// IDM_SHOW_VALUES, puts the pose's picture on the clipboard for IDM_COPY_PICTURE (low
    /// four bits ignored); else default processing.
    void OnSysCommand(UINT nID, LPARAM lParam);
    /// Draws the coupler point's trace when it is on, then the pose, then the points' letters
    /// and the readout when they are on; or the icon while minimized.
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
    // The drawing area as last worked out, and the client rectangle it was worked out in: the
    // frame moves only when the dialog is laid out again, which changes the client's size, so
    // a tick reuses it instead of asking the frame's place each time.
    mutable CRect m_drawingAreaClient;
    mutable CRect m_drawingArea;
    mutable bool m_drawingAreaKnown = false;
    /// Turns one check item of the system menu (by command) and its flag.
    void ToggleCheckItem(UINT nID, bool& flag);
    /// Draws the letters O P G H Q T K beside the pose's points, placed as the pose tool's
    /// --labels places them, inside the drawing area, at the placement the pose is drawn at.
    void DrawLabels(CDC& dc, const CRect& drawingArea, const PicturePlacement& placement);
    /// Makes the readout the text for the values just solved with, and the frame's accessible
    /// description with it; empty (and no description) while Show Values is off.
    void UpdateReadout(const ReadoutValues& values);
    /// Puts the pose the window shows on the clipboard as velto-pose draws it (white, with its
    /// supports, the trace of H and K and the letters when they are on), at twice the drawing
    /// area's pixels: a bitmap, and beside it the same drawing as a vector picture.
    void CopyPicture();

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
    /// True while the points' letters are drawn beside them; off when the window opens.
    bool m_labelPoints = false;
    /// True while the readout of the values is drawn in the drawing area's corner; off at start.
    bool m_showValues = false;
    /// What the last tick solved with: the pose the window shows. Before the first tick, the
    /// sliders' starting positions.
    ReadoutValues m_solved;
    /// The readout drawn in the drawing area's top-left corner: the last tick's values.
    std::string m_readout;
};
