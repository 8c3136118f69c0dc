// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CWinApp: the one application object, and the entry into the program.
#pragma once

#include "platform/cmd_target.h"

class CWnd;

/// The application. Exactly one exists, with static storage; constructing it registers it
/// as the process's application object. The platform's entry function calls InitInstance
/// once; when it returns FALSE the program ends without a message loop.
class CWinApp : public CCmdTarget {
public:
    /// pszAppName null: the name is the executable's file name without extension.
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;

    /// Sets up the program; FALSE ends it once this returns.
    virtual BOOL InitInstance();
    /// Runs the message loop until the main window is gone (when InitInstance returned TRUE).
    virtual int Run();
    /// Called as the program ends; returns the exit status.
    virtual int ExitInstance();

    /// Loads icon resource nIDResource at the standard icon size; null if there is none.
    HICON LoadIcon(UINT nIDResource) const;
    /// Loads icon resource nIDResource at the small icon size (SM_CXSMICON: a caption's and a
    /// taskbar button's); null if there is none.
    HICON LoadSmallIcon(UINT nIDResource) const;

    /// The help handler: asks the help viewer for help (there is none here: does nothing).
    void OnHelp();

    /// The main window; the platform clears it when that window is destroyed.
    CWnd* m_pMainWnd = nullptr;
    /// The application's name (message-box captions).
    const char* m_pszAppName = nullptr;

protected:
    /// The three-dimensional control look: nothing to do on this platform; returns TRUE.
    BOOL Enable3dControlsStatic();

    DECLARE_MESSAGE_MAP()
};

/// The application object, or null before it is constructed.
CWinApp* AfxGetApp();
/// The control-container support: nothing to do on this platform.
void AfxEnableControlContainer();
/// The entry function: opens the toolkit, calls the application's InitInstance (and Run
/// when it returns TRUE), cleans up. The command line reaches nothing of the program.
int AfxWinMain(int argc, char** argv);
