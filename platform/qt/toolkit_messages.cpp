// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/toolkit_messages.h"

#include <QString>
#include <QtGlobal>

namespace {

CToolkitMessages* g_collector = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void CollectMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug and info lines are not problems; they go where they went before.
    if (g_collector == nullptr || type == QtDebugMsg || type == QtInfoMsg) {
        if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
        return;
    }
    g_collector->Add(message.toStdString());
    // A fatal message ends the process whatever a handler does; say it on one line first.
    if (type == QtFatalMsg && g_previousHandler != nullptr) {
        g_previousHandler(type, context, message);
    }
}

}  // namespace

CToolkitMessages::CToolkitMessages() : m_outer(g_collector) {
    if (g_collector == nullptr) g_previousHandler = qInstallMessageHandler(CollectMessage);
    g_collector = this;
}

CToolkitMessages::~CToolkitMessages() {
    g_collector = m_outer;
    if (g_collector == nullptr) qInstallMessageHandler(g_previousHandler);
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
