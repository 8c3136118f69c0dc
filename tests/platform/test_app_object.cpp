// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/platform/test_app_object.h"

// clang-format off
BEGIN_MESSAGE_MAP(CPlatformTestApp, CWinApp)
ON_COMMAND(ID_HELP, &CPlatformTestApp::OnHelp)
END_MESSAGE_MAP()
// clang-format on

void CPlatformTestApp::OnHelp() {
    ++m_nHelpRequests;
    CWinApp::OnHelp();
}

CPlatformTestApp theTestApp;
