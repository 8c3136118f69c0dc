// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// A dialog's push button clicked in tests as the button itself does, on any port.
#pragma once

#include "platform/wnd.h"

/// Sends dlg the click of its push button id, as the button itself does.
inline void ClickButton(CWnd& dlg, int id) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}
