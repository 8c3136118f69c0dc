// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// A test dialog that writes down every message its handlers see, through a base chain.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/slider_ctrl.h"
#include "tests/support/same_sequence.h"

/// What the handlers saw, in order.
using MessageLog = std::vector<std::string>;

/// A trackbar bound by DDX_Control: notes TBM_SETPOS and WM_DESTROY, then lets the control
/// do its own processing.
class CRecordingSlider : public CSliderCtrl {
public:
    MessageLog* log = nullptr;

protected:
    LRESULT OnSetPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

/// The base of the chain: timer, system command and destruction.
class CRecordingBaseDlg : public CDialog {
public:
    explicit CRecordingBaseDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    MessageLog log;
    /// Runs inside OnTimer, before default processing.
    std::function<void(UINT_PTR)> onTimer;
    /// Runs inside OnSysCommand; returns true to skip default processing.
    std::function<bool(UINT)> onSysCommand;

    void OnTimer(UINT_PTR nIDEvent);
    void OnSysCommand(UINT nID, LPARAM lParam);

protected:
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

/// The test dialog: paint, a button, every command, OK, Cancel, the bound trackbar.
class CRecordingDlg : public CRecordingBaseDlg {
public:
    explicit CRecordingDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    CRecordingSlider m_slider;
    int exchanges = 0;
    /// Runs inside OnPaint with its paint context (which draws nothing outside a paint).
    std::function<void(class CPaintDC&)> onPaint;

    BOOL OnCmdMsg(UINT nID, int nCode) override;
    void OnPaint();
    void OnPush();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()
};

/// The log without its paints, which come whenever the loop runs.
MessageLog WithoutPaints(MessageLog log);
