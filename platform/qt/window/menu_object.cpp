// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "window/menu_object.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <utility>

#include "handle_table.h"
#include "win_defs.h"

namespace velto::qt {

namespace {

HandleTable<MenuObject, HMENU, HandleKind::Menu>& Handles() {
    // Never destroyed: a window's menu may go during static destruction.
    static auto* const handles = new HandleTable<MenuObject, HMENU, HandleKind::Menu>();
    return *handles;
}

}  // namespace

MenuObject::MenuObject() : m_handle(Handles().add(this)) {}

MenuObject::~MenuObject() {
    Handles().remove(m_handle);
}

MenuObject* MenuObject::fromHandle(HMENU hMenu) {
    return Handles().find(hMenu);
}

void MenuObject::appendSeparator() {
    m_items.push_back({0, true, {}});
}

void MenuObject::appendString(UINT id, const char* text) {
    m_items.push_back({id, false, text ? text : ""});
}

MenuObject::Item* MenuObject::find(UINT item, UINT flags) {
    return const_cast<Item*>(std::as_const(*this).find(item, flags));
}

const MenuObject::Item* MenuObject::find(UINT item, UINT flags) const {
    if ((flags & MF_BYPOSITION) != 0) return item < m_items.size() ? &m_items[item] : nullptr;
    const auto found = std::find_if(m_items.begin(), m_items.end(), [item](const Item& candidate) {
        return !candidate.separator && candidate.id == item;
    });
    return found != m_items.end() ? &*found : nullptr;
}

void MenuObject::clear() {
    m_items.clear();
}

void MenuObject::fillSystemDefaults() {
    clear();
    // A Wayland compositor moves a window only on a pointer press on it, never from a menu.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        appendString(SC_MOVE, "&Move");
    }
    appendString(SC_CLOSE, "&Close\tAlt+F4");
}

UINT MenuObject::popup(QWidget* owner, QPoint globalPos) const {
    // No parent: the menu must not be deleted with owner while it is open.
    QMenu menu;
    menu.setFont(owner ? owner->font() : menu.font());
    for (const Item& item : m_items) {
        if (item.separator) {
            menu.addSeparator();
        } else {
            // QMenu reads the text after a tab as the shortcut column, as the system does.
            QAction* action = menu.addAction(QString::fromStdString(item.text));
            action->setData(item.id);
            action->setCheckable(item.checkable);
            action->setChecked(item.checked);
        }
    }
    QPointer<QWidget> guard(owner);
    QAction* chosen = menu.exec(globalPos);
    if (chosen == nullptr || guard.isNull()) return 0;
    return chosen->data().toUInt();
}

}  // namespace velto::qt
