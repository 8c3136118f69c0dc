// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CLinkageApp: the application; runs the main window once and ends.
#pragma once

#include "platform/win_app.h"

/// The application object. InitInstance runs the main dialog modally and returns FALSE, so
/// the program ends when the dialog closes.
class CLinkageApp : public CWinApp {
public:
    CLinkageApp() = default;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

/// The one application object.
extern CLinkageApp theApp;
