// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/startup_guard.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace velto::qt {

namespace {

QtMessageHandler g_previous = nullptr;
bool g_installed = false;

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

std::vector<HeldMessage>& held() {
    static std::vector<HeldMessage> messages;
    return messages;
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The plugin's own failures, as the toolkit words them, in a user's words.
QString plainReason(const QString& fatal) {
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoaded(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    QStringList reasons;
    QString detail;
    for (const HeldMessage& message : held()) {
        if (const auto match = notFound.match(message.text); match.hasMatch()) {
            reasons << QStringLiteral("there is no platform plugin \"%1\"").arg(match.captured(1));
        } else if (const auto match = notLoaded.match(message.text); match.hasMatch()) {
            QString reason =
                QStringLiteral("the platform plugin \"%1\" could not start").arg(match.captured(1));
            if (!detail.isEmpty()) reason += QStringLiteral(" (%1)").arg(detail);
            reasons << reason;
            detail.clear();
        } else if (detail.isEmpty()) {
            detail = message.text.trimmed();
        }
    }
    if (!reasons.isEmpty()) return reasons.join(QStringLiteral("; "));
    return fatal.section(u'\n', 0, 0).trimmed();
}

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        const char* category = context.category != nullptr ? context.category : "";
        held().push_back({type, QString::fromUtf8(category), text});
        return;
    }
    StartupGuard::report(plainReason(text).toStdString());
    // The toolkit is half started: leave without running its destructors or aborting.
    _exit(1);
}

// How long a server or compositor that takes the connection may take to answer it. One that
// is still starting answers within a second or two; one that is stopped never does, and the
// toolkit would wait for it for ever.
constexpr std::chrono::seconds kAnswerWait{10};

std::string waited() {
    return " does not answer (waited " + std::to_string(kAnswerWait.count()) + " s)";
}

// Sets connection to the X display's, or names why there is none.
std::string xDisplayProblem(xcb_connection_t*& connection) {
    if (!isSet("DISPLAY")) return "DISPLAY is not set";
    const std::string display = std::getenv("DISPLAY");
    // A display that is named but cannot be reached (no server, no permission) would abort
    // the toolkit: try it first. xcb_connect blocks until the server answers, so it runs on
    // a thread of its own that is left behind, blocked, when the server does not answer.
    auto answer = std::make_shared<std::promise<xcb_connection_t*>>();
    std::future<xcb_connection_t*> answered = answer->get_future();
    std::thread([answer] { answer->set_value(xcb_connect(nullptr, nullptr)); }).detach();
    if (answered.wait_for(kAnswerWait) != std::future_status::ready) {
        return "the X display \"" + display + "\"" + waited();
    }
    xcb_connection_t* probe = answered.get();
    if (xcb_connection_has_error(probe) != 0) {
        xcb_disconnect(probe);
        return "cannot connect to the X display \"" + display + "\"";
    }
    connection = probe;
    return {};
}

// A compositor answers wl_display.sync with the new callback's done event. The request on
// the wire: the display's object id 1, then the message size (12 bytes) in the high half and
// the opcode (0) in the low half, then the callback's new id, 2.
bool compositorAnswers(int fd) {
    const std::uint32_t sync[] = {1, 12U << 16U, 2};
    if (send(fd, sync, sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync)) {
        return false;
    }
    pollfd answer{fd, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        const int ready = poll(&answer, 1, static_cast<int>(left.count()));
        // An answer, or a compositor that hangs up: either way it is running.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

std::string waylandProblem() {
    // The compositor's socket, as the Wayland client library finds it.
    const std::string name =
        isSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "wayland-0";
    std::string path = name;
    if (name.front() != '/') {
        if (!isSet("XDG_RUNTIME_DIR")) return "XDG_RUNTIME_DIR is not set (needed for Wayland)";
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return "the Wayland socket path is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    const bool answered = reached && compositorAnswers(fd);
    if (fd >= 0) close(fd);
    if (!reached) return "no Wayland compositor at \"" + path + "\"";
    if (!answered) return "the Wayland compositor at \"" + path + "\"" + waited();
    return {};
}

}  // namespace

StartupGuard::StartupGuard() {
    held().clear();
    g_previous = qInstallMessageHandler(&guardHandler);
    g_installed = true;
}

StartupGuard::~StartupGuard() {
    if (g_installed) qInstallMessageHandler(g_previous);
    g_installed = false;
    held().clear();
    closeProbe();
}

void StartupGuard::closeProbe() {
    if (m_probe != nullptr) xcb_disconnect(m_probe);
    m_probe = nullptr;
}

void StartupGuard::started() {
    // The toolkit has its own connection now: a server that resets when its last client
    // leaves (a session's X server that has just started) keeps running.
    closeProbe();
    if (!g_installed) return;
    qInstallMessageHandler(g_previous);
    g_installed = false;
    // A plugin can start and find no screen (linuxfb without a frame buffer): the first
    // window would abort the toolkit. It is half started, as in the fatal case: leave
    // without running its destructors.
    if (QGuiApplication::screens().isEmpty()) {
        report("the platform plugin \"" + QGuiApplication::platformName().toStdString() +
               "\" finds no screen");
        std::fflush(stderr);
        _exit(1);
    }
    for (const HeldMessage& message : held()) {
        // qInstallMessageHandler hands back Qt's default handler when none was installed.
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        g_previous(message.type, context, message.text);
    }
    held().clear();
}

std::string StartupGuard::missingDisplay() {
    closeProbe();
    std::vector<std::string> platforms;
    if (isSet("QT_QPA_PLATFORM")) {
        const std::string list = std::getenv("QT_QPA_PLATFORM");
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(';', start), list.size());
            // Options follow the name after a colon ("xcb:…").
            std::string entry = list.substr(start, end - start);
            entry = entry.substr(0, entry.find(':'));
            if (!entry.empty()) platforms.push_back(entry);
            start = end + 1;
        }
    } else {
        if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
            return "no display (set DISPLAY or WAYLAND_DISPLAY)";
        }
        if (isSet("WAYLAND_DISPLAY")) platforms.emplace_back("wayland");
        platforms.emplace_back("xcb");
    }
    std::string problems;
    for (const std::string& platform : platforms) {
        std::string problem;
        if (platform.rfind("xcb", 0) == 0) {
            problem = xDisplayProblem(m_probe);
        } else if (platform.rfind("wayland", 0) == 0) {
            problem = waylandProblem();
        }
        // Another platform (offscreen, vnc, …) is the toolkit's to try.
        if (problem.empty()) return {};
        if (problems.find(problem) == std::string::npos) {
            problems += (problems.empty() ? "" : "; ") + problem;
        }
    }
    return problems;
}

void StartupGuard::report(const std::string& reason) {
    std::fprintf(stderr, "velto: cannot open a window: %s\n", reason.c_str());
}

}  // namespace velto::qt
