// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/menu.h"

#include <memory>
#include <string>
#include <vector>

#include "toolkit.h"

namespace toolkit = velto::toolkit;

namespace {

// The CMenus that stand for menus, one per handle; never destroyed, since menus may go during
// static destruction.
std::vector<std::unique_ptr<CMenu>>& Menus() {
    static auto* const menus = new std::vector<std::unique_ptr<CMenu>>();
    return *menus;
}

}  // namespace

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (hMenu == nullptr) return nullptr;
    auto& menus = Menus();
    for (const auto& menu : menus) {
        if (menu->m_hMenu == hMenu) return menu.get();
    }
    // The menus of windows that went are forgotten before another one is added.
    std::erase_if(menus, [](const std::unique_ptr<CMenu>& menu) {
        return toolkit::GetMenuItemCount(menu->m_hMenu) < 0;
    });
    auto menu = std::make_unique<CMenu>();
    menu->m_hMenu = hMenu;
    menus.push_back(std::move(menu));
    return menus.back().get();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    if ((nFlags & MF_SEPARATOR) != 0) {
        return toolkit::AppendMenu(m_hMenu, MF_SEPARATOR, 0, nullptr) ? TRUE : FALSE;
    }
    if ((nFlags & ~MF_BYPOSITION) != MF_STRING) return FALSE;  // only strings and separators
    return toolkit::AppendMenu(m_hMenu, MF_STRING, nIDNewItem, lpszNewItem) ? TRUE : FALSE;
}

int CMenu::GetMenuItemCount() const {
    return toolkit::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return toolkit::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    const int length = toolkit::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    toolkit::GetMenuString(m_hMenu, nIDItem, text.data(), static_cast<int>(text.size()), nFlags);
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    rString = CString(text.c_str());
    return rString.GetLength();
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return toolkit::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}
