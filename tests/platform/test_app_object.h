// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The test program's one application object: only one may exist in a process.
#pragma once

#include "platform/win_app.h"

/// Like the program's: its table hands ID_HELP to a help handler, which counts the requests
/// and then does what the platform's does.
class CPlatformTestApp : public CWinApp {
public:
    /// Counts the request, then runs the platform's help handler.
    void OnHelp();

    /// How many times ID_HELP has reached the application's table.
    int m_nHelpRequests = 0;

    DECLARE_MESSAGE_MAP()
};

extern CPlatformTestApp theTestApp;
