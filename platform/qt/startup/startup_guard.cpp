// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "startup/startup_guard.h"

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

#include "startup/linux_displays.h"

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
    if (IsSet("QT_QPA_PLATFORM")) {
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
        if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
            return "no display (set DISPLAY or WAYLAND_DISPLAY)";
        }
        if (IsSet("WAYLAND_DISPLAY")) platforms.emplace_back("wayland");
        platforms.emplace_back("xcb");
    }
    std::string problems;
    for (const std::string& platform : platforms) {
        std::string problem;
        if (platform.rfind("xcb", 0) == 0) {
            problem = XDisplayProblem(m_probe);
        } else if (platform.rfind("wayland", 0) == 0) {
            problem = WaylandProblem();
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
