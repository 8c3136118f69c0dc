// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Probes of the displays of Linux desktops (X11, Wayland), for the start-up guard.
#pragma once

#include <string>

struct xcb_connection_t;

namespace velto::qt {

/// True when the environment variable is set and not empty.
bool IsSet(const char* variable);
/// Connects to the X display DISPLAY names (waiting a few seconds for a server that is still
/// starting) and sets connection; else why there is none.
std::string XDisplayProblem(xcb_connection_t*& connection);
/// Why no Wayland compositor answers on the socket WAYLAND_DISPLAY names (under
/// XDG_RUNTIME_DIR); empty when one does.
std::string WaylandProblem();

}  // namespace velto::qt
