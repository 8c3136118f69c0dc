#include "platform/win_app.h"

#include <QApplication>
#include <QEventLoop>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/qt/paint_hooks.h"
#include "platform/qt/startup_guard.h"
#include "platform/qt/window_object.h"
#include "platform/wnd.h"

namespace {

// A plain pointer: constant-initialised, so it is valid while static constructors run.
CWinApp* g_app = nullptr;
QEventLoop* g_runLoop = nullptr;
bool g_nameFromExecutable = true;

// Function-local so they exist when the application object's constructor, another
// file's static initialiser, fills them.
std::string& appNameStorage() {
    static std::string name;
    return name;
}

std::string& helpPathStorage() {
    static std::string path;
    return path;
}

// The executable's file name without directory and extension.
std::string nameFromPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// The executable's path with its extension replaced by ".HLP".
std::string helpPathFromPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? path.substr(0, dot) : path) + ".HLP";
}

void onWindowDestroyed(CWnd* wnd) {
    if (g_app == nullptr || g_app->m_pMainWnd != wnd) return;
    g_app->m_pMainWnd = nullptr;
    if (g_runLoop != nullptr) g_runLoop->exit();
}

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CWinApp::CWinApp(const char* pszAppName) {
    g_app = this;
    velto::qt::WindowObject::setDestroyHook(&onWindowDestroyed);
    // The C library has argv[0] before any static object is built.
    const std::string invocation = program_invocation_name ? program_invocation_name : "";
    g_nameFromExecutable = pszAppName == nullptr;
    appNameStorage() = pszAppName != nullptr ? pszAppName : nameFromPath(invocation);
    helpPathStorage() = helpPathFromPath(invocation);
    m_pszAppName = appNameStorage().c_str();
    m_pszHelpFilePath = helpPathStorage().c_str();
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    if (m_pMainWnd == nullptr ||
        velto::qt::WindowObject::fromHandle(m_pMainWnd->m_hWnd) == nullptr) {
        return 0;
    }
    QEventLoop loop;
    g_runLoop = &loop;
    loop.exec();
    g_runLoop = nullptr;
    return 0;
}

int CWinApp::ExitInstance() {
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return velto::qt::LoadIconResource(nIDResource);
}

void CWinApp::OnHelp() {
    // There is no help viewer to ask: the request is noted and nothing else happens.
    ++m_nHelpRequests;
}

BOOL CWinApp::Enable3dControlsStatic() {
    return TRUE;
}

CWinApp* AfxGetApp() {
    return g_app;
}

void AfxEnableControlContainer() {}

int AfxWinMain(int argc, char** argv) {
    // The display can fail the toolkit (none reachable, a server that went away since, a
    // plugin that does not load): the guard turns its abort into one line and status 1.
    velto::qt::StartupGuard guard;
    if (const std::string missing = guard.missingDisplay(); !missing.empty()) {
        velto::qt::StartupGuard::report(missing);
        return 1;
    }
    CWinApp* app = AfxGetApp();
    const std::string program = argc > 0 && argv[0] != nullptr ? argv[0] : "velto";
    if (app != nullptr) {
        if (g_nameFromExecutable) {
            appNameStorage() = nameFromPath(program);
            app->m_pszAppName = appNameStorage().c_str();
        }
        helpPathStorage() = helpPathFromPath(program);
        app->m_pszHelpFilePath = helpPathStorage().c_str();
    }

    // The command line reaches nothing, not even the toolkit's own options.
    std::vector<char> name(program.begin(), program.end());
    name.push_back('\0');
    int toolkitArgc = 1;
    char* toolkitArgv[] = {name.data(), nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    guard.started();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (app == nullptr) return 0;
    QCoreApplication::setApplicationName(QString::fromUtf8(app->m_pszAppName));
    // The Wayland app ID, by which the desktop finds the launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELTO_DESKTOP_FILE_NAME));

    if (app->InitInstance()) {
        app->Run();
    } else if (app->m_pMainWnd != nullptr) {
        app->m_pMainWnd->DestroyWindow();
    }
    return app->ExitInstance();
}
