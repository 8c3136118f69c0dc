// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/cstring.h"

#include "platform/resources.h"

// Keeps text that is never null: a null pointer or a missing string resource becomes an empty
// string.
CString::CString(const char* text) : m_text(text != nullptr ? text : "") {}

BOOL CString::LoadString(UINT nID) {
    const char* text = AfxFindString(nID);
    m_text = text != nullptr ? text : "";
    // A resource that exists but is empty also gives FALSE.
    return m_text.empty() ? FALSE : TRUE;
}
