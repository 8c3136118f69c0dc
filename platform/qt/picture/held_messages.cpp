// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture code's messages held back (toolkit.h's HoldMessages): Qt's message handler, and
// stderr pointed at a file in memory (Linux's memfd) while held.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <string>

#include "toolkit.h"

namespace velto::toolkit {

namespace {

MessageCollector g_collect = nullptr;
void* g_context = nullptr;
QtMessageHandler g_previousHandler = nullptr;
int g_savedStderr = -1;  // the real stderr, while held back
int g_heldStderr = -1;   // what stands in for it meanwhile

void CollectMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug lines go where they went before; info is collected too, since that is how the
    // toolkit passes on libpng's warnings.
    if (g_collect == nullptr || type == QtDebugMsg) {
        if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
        return;
    }
    // No exception may leave a handler that the toolkit (and libpng below it) calls.
    try {
        g_collect(g_context, message.toStdString().c_str());
    } catch (...) {
    }
    // A fatal message ends the process whatever a handler does; say it on one line first.
    if (type == QtFatalMsg && g_previousHandler != nullptr) {
        ReleaseHeldOutput(g_collect, g_context);
        g_previousHandler(type, context, message);
    }
}

void PassHeldLines(int heldFd, MessageCollector collect, void* context) {
    std::string held;
    char chunk[512];
    for (off_t at = 0;;) {
        const ssize_t got = pread(heldFd, chunk, sizeof chunk, at);
        if (got <= 0) break;
        held.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
    for (std::size_t start = 0; start < held.size();) {
        const std::size_t end = std::min(held.find('\n', start), held.size());
        if (end > start) collect(context, held.substr(start, end - start).c_str());
        start = end + 1;
    }
}

}  // namespace

void HoldMessages(MessageCollector collect, void* context) {
    g_collect = collect;
    g_context = context;
    g_previousHandler = qInstallMessageHandler(CollectMessage);
    // libpng prints its errors itself; stderr points at a file in memory meanwhile. If that
    // cannot be had, stderr stays as it is.
    std::fflush(stderr);
    g_heldStderr = memfd_create("velto-stderr", MFD_CLOEXEC);
    g_savedStderr = g_heldStderr < 0 ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (g_savedStderr < 0 || dup2(g_heldStderr, STDERR_FILENO) < 0) {
        if (g_savedStderr >= 0) close(g_savedStderr);
        if (g_heldStderr >= 0) close(g_heldStderr);
        g_savedStderr = g_heldStderr = -1;
    }
}

void ReleaseHeldOutput(MessageCollector collect, void* context) {
    if (g_savedStderr < 0) return;
    std::fflush(stderr);
    dup2(g_savedStderr, STDERR_FILENO);
    close(g_savedStderr);
    g_savedStderr = -1;
    const int heldFd = g_heldStderr;
    g_heldStderr = -1;
    // Also called while unwinding from a lack of memory: what cannot be kept is dropped.
    try {
        PassHeldLines(heldFd, collect, context);
    } catch (...) {
    }
    close(heldFd);
}

void EndHoldingMessages() {
    g_collect = nullptr;
    g_context = nullptr;
    qInstallMessageHandler(g_previousHandler);
}

}  // namespace velto::toolkit
