// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CString: the framework's text string, with loading from the string table.
#pragma once

#include <string>

#include "win_types.h"

/// A narrow (UTF-8) text string.
class CString {
public:
    CString() = default;
    /// A copy of a NUL-terminated text; null gives an empty string.
    CString(const char* text);  // NOLINT(google-explicit-constructor)

    /// Replaces the text with string resource nID; FALSE (and empty) when there is none.
    BOOL LoadString(UINT nID);
    /// True when the string has no characters.
    BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
    /// Number of bytes.
    int GetLength() const { return static_cast<int>(m_text.size()); }
    /// The NUL-terminated text, valid until the string changes.
    operator const char*() const { return m_text.c_str(); }  // NOLINT(google-explicit-constructor)
    bool operator==(const char* other) const { return m_text == (other ? other : ""); }

private:
    std::string m_text;
};
