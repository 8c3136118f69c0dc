// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The default processing every window class shares.
#pragma once

#include "win_defs.h"

namespace velto::qt {

class WindowObject;

/// What default processing does with a message for any window class: icons (WM_SETICON,
/// WM_ICONERASEBKGND), system commands (close, move, minimize, restore, the key menu) and
/// WM_CLOSE (the window is destroyed); 0 for the rest.
LRESULT CommonWindowProc(WindowObject& window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace velto::qt
