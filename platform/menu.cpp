// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/menu.h"

#include "platform/qt/toolkit.h"

namespace toolkit = velto::toolkit;

CMenu* CMenu::FromHandle(HMENU hMenu) {
    return toolkit::MenuFromHandle(hMenu);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    if ((nFlags & MF_SEPARATOR) != 0) return toolkit::AppendMenuSeparator(m_hMenu) ? TRUE : FALSE;
    if ((nFlags & ~MF_BYPOSITION) != MF_STRING) return FALSE;  // only strings and separators
    return toolkit::AppendMenuString(m_hMenu, static_cast<UINT>(nIDNewItem), lpszNewItem) ? TRUE
                                                                                          : FALSE;
}

int CMenu::GetMenuItemCount() const {
    return toolkit::MenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const {
    UINT id = 0;
    bool separator = false;
    const char* text = nullptr;
    return toolkit::MenuItem(m_hMenu, nPos, &id, &separator, &text) ? id : static_cast<UINT>(-1);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    rString = CString();
    const int count = toolkit::MenuItemCount(m_hMenu);
    for (int i = 0; i < count; ++i) {
        UINT id = 0;
        bool separator = false;
        const char* text = nullptr;
        toolkit::MenuItem(m_hMenu, i, &id, &separator, &text);
        const bool match = (nFlags & MF_BYPOSITION) != 0 ? static_cast<UINT>(i) == nIDItem
                                                         : !separator && id == nIDItem;
        if (match) {
            rString = CString(text);
            return rString.GetLength();
        }
    }
    return 0;
}
