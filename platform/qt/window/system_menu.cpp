// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "window/system_menu.h"

#include "window/window_object.h"

namespace velto::qt {

void SystemMenu::track(WindowObject& window, QPoint globalPos) {
    if (window.widget() == nullptr) return;
    const HWND self = window.handle();
    const UINT command = m_menu.popup(window.widget(), globalPos);
    // The menu's loop may have let the window be destroyed.
    if (WindowObject* still = WindowObject::fromHandle(self); still && command != 0) {
        still->send(WM_SYSCOMMAND, command, 0);
    }
}

}  // namespace velto::qt
