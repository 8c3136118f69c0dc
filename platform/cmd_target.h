// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CCmdTarget: the root of every class that has a message table.
#pragma once

#include "platform/message_map.h"

/// Something that handles messages and commands through a message table.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    /// Runs the table entry for command nID with notification nCode; FALSE if none matches.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    /// The entry of this object's table chain that handles message (and, for WM_COMMAND,
    /// code and id), or null.
    const MessageEntry* FindMessageEntry(UINT message, UINT code, UINT id) const;

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};
