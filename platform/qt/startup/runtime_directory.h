// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The runtime directory Qt looks in while it starts, found where a start without one is left.
#pragma once

namespace velto::qt {

/// Where XDG_RUNTIME_DIR is unset (a start as root through su or sudo, or without a login
/// session), sets it to a directory that already exists and serves: the session's
/// /run/user/UID, else the user's own home where only the user may enter it. Qt looks in the
/// runtime directory while it starts whatever the platform, and without one it warns on stderr
/// and makes a directory of its own under the temporary directory; with this, nothing is printed
/// or written. Leaves the environment as it is when neither serves. Call before QApplication.
void ProvideRuntimeDirectory();

}  // namespace velto::qt
