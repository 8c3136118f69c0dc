#include "platform/menu.h"

#include "platform/qt/menu_object.h"

using velto::qt::MenuObject;

CMenu* CMenu::FromHandle(HMENU hMenu) {
    MenuObject* menu = MenuObject::fromHandle(hMenu);
    return menu != nullptr ? menu->wrapper() : nullptr;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    MenuObject* menu = MenuObject::fromHandle(m_hMenu);
    if (menu == nullptr) return FALSE;
    if ((nFlags & MF_SEPARATOR) != 0) {
        menu->appendSeparator();
        return TRUE;
    }
    if ((nFlags & ~MF_BYPOSITION) != MF_STRING) return FALSE;  // only strings and separators
    menu->appendString(static_cast<UINT>(nIDNewItem), lpszNewItem);
    return TRUE;
}

int CMenu::GetMenuItemCount() const {
    const MenuObject* menu = MenuObject::fromHandle(m_hMenu);
    return menu != nullptr ? static_cast<int>(menu->items().size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    const MenuObject* menu = MenuObject::fromHandle(m_hMenu);
    if (menu == nullptr || nPos < 0 || nPos >= static_cast<int>(menu->items().size())) {
        return static_cast<UINT>(-1);
    }
    return menu->items()[static_cast<std::size_t>(nPos)].id;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    rString = CString();
    const MenuObject* menu = MenuObject::fromHandle(m_hMenu);
    if (menu == nullptr) return 0;
    const auto& items = menu->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool match = (nFlags & MF_BYPOSITION) != 0
                               ? i == nIDItem
                               : !items[i].separator && items[i].id == nIDItem;
        if (match) {
            rString = CString(items[i].text.c_str());
            return rString.GetLength();
        }
    }
    return 0;
}
