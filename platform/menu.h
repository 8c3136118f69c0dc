// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CMenu: the object that stands for a menu handle; used for the system menu.
#pragma once

#include "platform/cstring.h"
#include "win_defs.h"

/// A menu. Items are separators or strings with a command identifier; '&' marks the
/// access key of a string item.
class CMenu {
public:
    CMenu() = default;
    /// The menu handle, or null.
    HMENU m_hMenu = nullptr;

    /// The CMenu that stands for hMenu, kept by the framework; null for a null handle.
    static CMenu* FromHandle(HMENU hMenu);
    /// Appends a separator (MF_SEPARATOR) or a string item with command nIDNewItem.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    /// The number of items.
    int GetMenuItemCount() const;
    /// The command of item nPos: 0 for a separator, -1 (as UINT) past the end.
    UINT GetMenuItemID(int nPos) const;
    /// The text of an item by position (MF_BYPOSITION) or command; its length, 0 if none.
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    /// Checks (MF_CHECKED) or unchecks (MF_UNCHECKED) an item by command (MF_BYCOMMAND) or
    /// position (MF_BYPOSITION); its state before, or (UINT)-1 if there is no such item.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
};
