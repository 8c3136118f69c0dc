// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/cmd_target.h"

// Finds and runs handlers through message tables chained from a class to its base. GetMessageMap
// is virtual, so FindMessageEntry starts at the table the object itself names, and OnCmdMsg runs
// what it finds. This root table ends both walks: its null thunk stops the entry scan and its null
// base stops the chain.
const MessageMap* CCmdTarget::GetThisMessageMap() {
    static const MessageEntry kEntries[] = {{0, 0, 0, 0, nullptr}};
    static const MessageMap kMap = {nullptr, kEntries};
    return &kMap;
}

const MessageMap* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageEntry* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageEntry* entry = map->entries; entry->thunk != nullptr; ++entry) {
            if (entry->message != message) continue;
            // Code and id range matter only for commands and notifications. The first match wins,
            // so a derived entry hides its base's.
            if ((message != WM_COMMAND && message != WM_NOTIFY) ||
                (entry->code == code && entry->idFirst <= id && id <= entry->idLast)) {
                return entry;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    const MessageEntry* entry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (entry == nullptr) return FALSE;
    entry->thunk(*this, 0, 0);
    return TRUE;
}
