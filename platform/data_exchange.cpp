// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/data_exchange.h"

#include "platform/wnd.h"

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // Bound once, at the first exchange; every later exchange finds it bound.
    if (rControl.GetSafeHwnd() == nullptr && pDX->m_pDlgWnd != nullptr) {
        rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
    }
}
