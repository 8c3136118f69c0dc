// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "app/linkage_app.h"

#include "app/linkage_dlg.h"

BEGIN_MESSAGE_MAP(CLinkageApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CLinkageApp theApp;

BOOL CLinkageApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    CLinkageDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The dialog has closed: end the program rather than start a message loop.
    return FALSE;
}
