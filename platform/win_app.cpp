// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/win_app.h"

#include <string>

#include "platform/resources.h"
#include "platform/wnd.h"
#include "toolkit.h"

namespace {

// A plain pointer: constant-initialised, so it is valid while static constructors run.
CWinApp* g_app = nullptr;
bool g_nameFromExecutable = true;

// Function-local so it exists when the application object's constructor, another
// file's static initialiser, fills it.
std::string& appNameStorage() {
    static std::string name;
    return name;
}

// What separates a path's directories: on Windows either slash.
#if defined(_WIN32)
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

// The executable's file name without directory and extension.
std::string nameFromPath(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// What the toolkit runs once it has started: the application's instance, from start to end.
int runInstance() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 0;
    if (app->InitInstance()) {
        app->Run();
    } else if (app->m_pMainWnd != nullptr) {
        app->m_pMainWnd->DestroyWindow();
    }
    return app->ExitInstance();
}

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CWinApp::CWinApp(const char* pszAppName) {
    g_app = this;
    // The toolkit knows argv[0] before any static object is built.
    const std::string invocation = velto::toolkit::ProgramPath();
    g_nameFromExecutable = pszAppName == nullptr;
    appNameStorage() = pszAppName != nullptr ? pszAppName : nameFromPath(invocation);
    m_pszAppName = appNameStorage().c_str();
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    if (m_pMainWnd == nullptr || !velto::toolkit::IsWindow(m_pMainWnd->m_hWnd)) return 0;
    velto::toolkit::RunEventLoop();
    return 0;
}

int CWinApp::ExitInstance() {
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return velto::toolkit::LoadIcon(nIDResource, AfxFindIcon(nIDResource));
}

HICON CWinApp::LoadSmallIcon(UINT nIDResource) const {
    return velto::toolkit::LoadIcon(nIDResource, AfxFindIcon(nIDResource),
                                    velto::toolkit::GetSystemMetrics(SM_CXSMICON));
}

void CWinApp::OnHelp() {
    // There is no help viewer to ask.
}

BOOL CWinApp::Enable3dControlsStatic() {
    return TRUE;
}

CWinApp* AfxGetApp() {
    return g_app;
}

void AfxEnableControlContainer() {}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    const std::string program = argc > 0 && argv[0] != nullptr ? argv[0] : "velto";
    if (app != nullptr) {
        if (g_nameFromExecutable) {
            appNameStorage() = nameFromPath(program);
            app->m_pszAppName = appNameStorage().c_str();
        }
    }

    // The display can fail the toolkit (none reachable, a server that went away since, a
    // plugin that does not load): starting it says so in one line and returns status 1.
    return velto::toolkit::RunApplication(
        program.c_str(), app != nullptr ? app->m_pszAppName : nullptr, &runInstance);
}
