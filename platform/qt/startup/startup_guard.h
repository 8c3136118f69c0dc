// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// StartupGuard: a toolkit start that fails says so in one line and exits with status 1.
#pragma once

#include <string>

struct xcb_connection_t;

namespace velto::qt {

/// The toolkit aborts the process when it finds no display or cannot load its platform
/// plugin. StartupGuard names the problem plainly instead: missingDisplay finds an
/// unreachable X or Wayland display before the toolkit tries it (waiting a few seconds for
/// an X server that is still starting), and while a guard lives
/// the toolkit's fatal messages become one line on stderr and exit status 1; its other
/// messages are held back and printed when started() finds the toolkit up.
class StartupGuard {
public:
    /// Installs the message handler. Only one guard at a time.
    StartupGuard();
    /// Puts the previous handler back if started() did not; closes the X probe's connection.
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    /// The toolkit application exists: the previous handler returns and the X probe's
    /// connection closes. When the platform has no screen, the one line and exit status 1;
    /// else the messages held back are printed.
    void started();

    /// Why none of the platforms the toolkit would try (QT_QPA_PLATFORM, else Wayland when
    /// WAYLAND_DISPLAY is set, then X11) can reach its display; empty when one can, or when
    /// a platform other than X11 and Wayland is named. An X server that answers is kept
    /// connected until started(), so that it does not reset before the toolkit connects.
    std::string missingDisplay();

    /// Prints "velto: cannot open a window: REASON" on stderr.
    static void report(const std::string& reason);

private:
    void closeProbe();

    xcb_connection_t* m_probe = nullptr;
};

}  // namespace velto::qt
