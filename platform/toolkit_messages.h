// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CToolkitMessages: the toolkit's own warnings, held back instead of printed.
#pragma once

#include <string>

/// While an object lives, the toolkit's messages (and whatever its libraries write straight to
/// stderr, as libpng does) are collected instead of being printed, so that a command-line
/// program can fold them into its own one-line message. Objects nest; the innermost one
/// collects, the outermost one holds stderr back.
class CToolkitMessages {
public:
    CToolkitMessages();
    ~CToolkitMessages();
    CToolkitMessages(const CToolkitMessages&) = delete;
    CToolkitMessages& operator=(const CToolkitMessages&) = delete;

    /// Gives stderr back and collects, line by line, what was written to it meanwhile; later
    /// raw writes are printed again. Called by the destructor; calling it twice is harmless.
    void Release();

    /// True while nothing has been collected.
    bool Empty() const { return m_first.empty(); }
    /// The first message collected, on one line; empty if none.
    const std::string& First() const { return m_first; }
    /// How many messages were collected.
    int Count() const { return m_count; }

    /// Collects one message (called by the toolkit's handler).
    void Add(const std::string& text);

private:
    CToolkitMessages* m_outer = nullptr;
    std::string m_first;
    int m_count = 0;
    bool m_holding = false;  // the outermost object, until Release
};
