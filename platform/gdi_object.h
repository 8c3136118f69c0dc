// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CGdiObject: the owner of a drawing-object handle.
#pragma once

#include "win_types.h"

/// Owns one drawing-object handle (a pen) and deletes it on DeleteObject or destruction.
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    /// The handle, or null.
    HGDIOBJ m_hObject = nullptr;

    /// Takes ownership of hObject; FALSE for null or when a handle is already held.
    BOOL Attach(HGDIOBJ hObject);
    /// Gives the handle up without deleting it.
    HGDIOBJ Detach();
    /// Deletes the handle; FALSE when there is none. Must not be selected into a DC.
    BOOL DeleteObject();
    /// The handle, or null.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
};
