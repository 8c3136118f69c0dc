// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CAboutDlg: the About box, opened from the main window's system menu.
#pragma once

#include "platform/dialog.h"

/// The About box (IDD_ABOUTBOX): icon, name and version, one line of text, "OK".
class CAboutDlg : public CDialog {
public:
    /// Makes the dialog object for the About template; creates no window.
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
