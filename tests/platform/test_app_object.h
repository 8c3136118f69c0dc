// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The test program's one application object: only one may exist in a process.
#pragma once

#include "platform/win_app.h"

/// Like the program's: its table hands ID_HELP to the platform's help handler.
class CPlatformTestApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
};

extern CPlatformTestApp theTestApp;
