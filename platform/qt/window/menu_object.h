// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// MenuObject: what a menu handle stands for on this platform.
#pragma once

#include <QPoint>
#include <string>
#include <vector>

#include "win_types.h"

class QWidget;

namespace velto::qt {

/// A menu as a list of items, shown as a popup on demand. The system menu of a window is
/// one of these, holding Move and Close plus whatever the program appends.
class MenuObject {
public:
    /// One item: a separator (id 0) or a string with a command identifier; a string that has
    /// been checked or unchecked is shown as a check item.
    struct Item {
        UINT id;
        bool separator;
        std::string text;
        bool checkable = false;
        bool checked = false;
    };

    MenuObject();
    ~MenuObject();
    MenuObject(const MenuObject&) = delete;
    MenuObject& operator=(const MenuObject&) = delete;

    /// A live menu behind a handle, or null.
    static MenuObject* fromHandle(HMENU hMenu);
    HMENU handle() const { return m_handle; }

    const std::vector<Item>& items() const { return m_items; }
    /// The item at position item (MF_BYPOSITION in flags) or the string item with command
    /// item; null if there is none.
    Item* find(UINT item, UINT flags);
    const Item* find(UINT item, UINT flags) const;
    void appendSeparator();
    void appendString(UINT id, const char* text);
    void clear();
    /// The items of a system menu: "&Move" (SC_MOVE) where the window system lets a program
    /// move its window (not on Wayland), and "&Close" (SC_CLOSE).
    void fillSystemDefaults();

    /// Shows the menu as a popup at globalPos over owner and waits for a choice; the
    /// chosen command, or 0 when the menu was dismissed.
    UINT popup(QWidget* owner, QPoint globalPos) const;

private:
    std::vector<Item> m_items;
    HMENU m_handle;
};

}  // namespace velto::qt
