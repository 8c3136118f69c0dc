// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/toolkit_messages.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>

namespace {

CToolkitMessages* g_collector = nullptr;
CToolkitMessages* g_outermost = nullptr;  // the one holding stderr back
QtMessageHandler g_previousHandler = nullptr;

void CollectMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug lines go where they went before; info is collected too, since that is how the
    // toolkit passes on libpng's warnings.
    if (g_collector == nullptr || type == QtDebugMsg) {
        if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
        return;
    }
    // No exception may leave a handler that the toolkit (and libpng below it) calls.
    try {
        g_collector->Add(message.toStdString());
    } catch (...) {
    }
    // A fatal message ends the process whatever a handler does; say it on one line first.
    if (type == QtFatalMsg && g_previousHandler != nullptr) {
        if (g_outermost != nullptr) g_outermost->Release();
        g_previousHandler(type, context, message);
    }
}

}  // namespace

CToolkitMessages::CToolkitMessages() : m_outer(g_collector) {
    if (g_collector == nullptr) {
        g_outermost = this;
        g_previousHandler = qInstallMessageHandler(CollectMessage);
        // libpng prints its errors itself; stderr points at a file in memory meanwhile. If
        // that cannot be had, stderr stays as it is.
        std::fflush(stderr);
        m_heldStderr = memfd_create("velto-stderr", MFD_CLOEXEC);
        m_savedStderr = m_heldStderr < 0 ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_savedStderr < 0 || dup2(m_heldStderr, STDERR_FILENO) < 0) {
            if (m_savedStderr >= 0) close(m_savedStderr);
            if (m_heldStderr >= 0) close(m_heldStderr);
            m_savedStderr = m_heldStderr = -1;
        }
    }
    g_collector = this;
}

CToolkitMessages::~CToolkitMessages() {
    Release();
    g_collector = m_outer;
    if (g_collector == nullptr) {
        g_outermost = nullptr;
        qInstallMessageHandler(g_previousHandler);
    }
}

void CToolkitMessages::Release() {
    if (m_savedStderr < 0) return;
    std::fflush(stderr);
    dup2(m_savedStderr, STDERR_FILENO);
    close(m_savedStderr);
    m_savedStderr = -1;
    const int heldFd = m_heldStderr;
    m_heldStderr = -1;
    // Also called while unwinding from a lack of memory: what cannot be kept is dropped.
    try {
        CollectHeld(heldFd);
    } catch (...) {
    }
    close(heldFd);
}

void CToolkitMessages::CollectHeld(int heldFd) {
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
        if (end > start) Add(held.substr(start, end - start));
        start = end + 1;
    }
}

void CToolkitMessages::Add(const std::string& text) {
    ++m_count;
    if (!m_first.empty()) return;
    // One line whatever the toolkit wrote: line breaks and tabs become spaces.
    m_first = text;
    for (char& c : m_first) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    if (m_first.empty()) m_first = "(empty message)";
}
