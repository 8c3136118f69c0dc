// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// SystemMenu: a top-level window's system menu and how it is shown.
#pragma once

#include <QPoint>

#include "window/menu_object.h"

namespace velto::qt {

class WindowObject;

/// The system menu of a WS_SYSMENU window: Move and Close plus what the program appends,
/// shown as a popup; the chosen item is sent as WM_SYSCOMMAND.
class SystemMenu {
public:
    SystemMenu() { reset(); }

    MenuObject& menu() { return m_menu; }
    /// Puts the menu back to its default items.
    void reset() { m_menu.fillSystemDefaults(); }
    /// Shows the menu at globalPos over window and sends window the chosen WM_SYSCOMMAND
    /// (nothing when the menu is dismissed or the window went meanwhile).
    void track(WindowObject& window, QPoint globalPos);

private:
    MenuObject m_menu;
};

}  // namespace velto::qt
