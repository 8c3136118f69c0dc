// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/toolkit_messages.h"

#include "toolkit.h"

namespace {

CToolkitMessages* g_collector = nullptr;

// No exception may leave a function that the toolkit (and libpng below it) calls.
void CollectToolkitMessage(void* /*context*/, const char* line) {
    if (g_collector == nullptr) return;
    try {
        g_collector->Add(line);
    } catch (...) {
    }
}

void CollectHeldLine(void* context, const char* line) {
    if (*line != '\0') static_cast<CToolkitMessages*>(context)->Add(line);
}

}  // namespace

CToolkitMessages::CToolkitMessages() : m_outer(g_collector) {
    if (g_collector == nullptr) {
        velto::toolkit::HoldMessages(&CollectToolkitMessage, nullptr);
        m_holding = true;
    }
    g_collector = this;
}

CToolkitMessages::~CToolkitMessages() {
    Release();
    g_collector = m_outer;
    if (g_collector == nullptr) velto::toolkit::EndHoldingMessages();
}

void CToolkitMessages::Release() {
    if (!m_holding) return;
    m_holding = false;
    // Also called while unwinding from a lack of memory: what cannot be kept is dropped.
    try {
        velto::toolkit::ReleaseHeldOutput(&CollectHeldLine, this);
    } catch (...) {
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
