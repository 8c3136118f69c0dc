// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/platform/recording_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/data_exchange.h"
#include "platform/paint_dc.h"
#include "tests/platform/test_resources.h"

namespace {

// Capital digits after a lower-case prefix, without padding: 61536 gives "0xF060". Expected log
// lines must match this spelling exactly.
std::string hex(unsigned value) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value;
    return out.str();
}

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CRecordingSlider, CSliderCtrl)
ON_MESSAGE(TBM_SETPOS, &CRecordingSlider::OnSetPos)
ON_MESSAGE(WM_DESTROY, &CRecordingSlider::OnDestroyMessage)
END_MESSAGE_MAP()
// clang-format on

LRESULT CRecordingSlider::OnSetPos(WPARAM, LPARAM lParam) {
    // log is null until an owner sets it, so a slider used alone records nothing and still gets
    // its default processing.
    if (log) log->push_back("Slider TBM_SETPOS " + std::to_string(lParam));
    return Default();
}

LRESULT CRecordingSlider::OnDestroyMessage(WPARAM, LPARAM) {
    if (log) log->push_back("Slider WM_DESTROY");
    return Default();
}

// clang-format off
BEGIN_MESSAGE_MAP(CRecordingBaseDlg, CDialog)
ON_WM_TIMER()
ON_WM_SYSCOMMAND()
ON_MESSAGE(WM_DESTROY, &CRecordingBaseDlg::OnDestroyMessage)
END_MESSAGE_MAP()
// clang-format on

CRecordingBaseDlg::CRecordingBaseDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent) {}

void CRecordingBaseDlg::OnTimer(UINT_PTR nIDEvent) {
    log.push_back("Base OnTimer " + std::to_string(nIDEvent));
    if (onTimer) onTimer(nIDEvent);
    CDialog::OnTimer(nIDEvent);
}

void CRecordingBaseDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    log.push_back("Base OnSysCommand " + hex(nID));
    // The line above is logged even when the hook returns true; only the base handler is then
    // skipped. With no hook set, the command goes on to CDialog.
    if (onSysCommand && onSysCommand(nID)) return;
    CDialog::OnSysCommand(nID, lParam);
}

LRESULT CRecordingBaseDlg::OnDestroyMessage(WPARAM, LPARAM) {
    log.push_back("Base WM_DESTROY");
    return Default();
}

// clang-format off
BEGIN_MESSAGE_MAP(CRecordingDlg, CRecordingBaseDlg)
ON_WM_PAINT()
ON_BN_CLICKED(kPushId, &CRecordingDlg::OnPush)
END_MESSAGE_MAP()
// clang-format on

CRecordingDlg::CRecordingDlg(UINT nIDTemplate, CWnd* pParent)
    : CRecordingBaseDlg(nIDTemplate, pParent) {
    // Slider and dialog share one log, which keeps their messages in a single order. The pointer
    // refers to this object's own member.
    m_slider.log = &log;
}

void CRecordingDlg::DoDataExchange(CDataExchange* pDX) {
    ++exchanges;
    // Templates without the trackbar are allowed: the slider then stays unbound, but the exchange
    // is still counted.
    if (GetDlgItem(kVerticalSliderId) != nullptr) DDX_Control(pDX, kVerticalSliderId, m_slider);
}

BOOL CRecordingDlg::OnCmdMsg(UINT nID, int nCode) {
    // Logged before routing, so a command's line precedes whatever its handlers log, such as
    // "Derived OnPush".
    log.push_back("Command " + std::to_string(nID) + " code " + std::to_string(nCode));
    return CRecordingBaseDlg::OnCmdMsg(nID, nCode);
}

void CRecordingDlg::OnPaint() {
    log.push_back("Derived OnPaint");
    // The context lives to the end of the function, so the hook and then the base OnPaint both run
    // while this paint is still open.
    CPaintDC dc(this);
    if (onPaint) onPaint(dc);
    CRecordingBaseDlg::OnPaint();
}

void CRecordingDlg::OnPush() {
    log.push_back("Derived OnPush");
}

void CRecordingDlg::OnOK() {
    log.push_back("Derived OnOK");
    CRecordingBaseDlg::OnOK();
}

void CRecordingDlg::OnCancel() {
    log.push_back("Derived OnCancel");
    CRecordingBaseDlg::OnCancel();
}

MessageLog WithoutPaints(MessageLog log) {
    // Works on a copy, so the caller's log keeps its paints. Only exact matches go: "Derived
    // OnPush" stays.
    std::erase(log, std::string("Derived OnPaint"));
    return log;
}
