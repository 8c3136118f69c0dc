#include "tests/platform/test_app_object.h"

BEGIN_MESSAGE_MAP(CPlatformTestApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CPlatformTestApp theTestApp;
