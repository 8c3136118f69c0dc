// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Data exchange between a dialog's controls and its members.
#pragma once

#include "win_types.h"

class CWnd;

/// The context of one data exchange.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    /// TRUE: controls to members; FALSE: members to controls.
    BOOL m_bSaveAndValidate;
    /// The dialog whose controls are exchanged.
    CWnd* m_pDlgWnd;
};

/// Binds rControl to the dialog's control nIDC at the first exchange; later ones do nothing.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
