// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/gdi_object.h"

#include "platform/pen.h"
#include "platform/pen_table.h"

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    // Refusing a second handle keeps the one already held from being lost undeleted.
    if (hObject == nullptr || m_hObject != nullptr) return FALSE;
    m_hObject = hObject;
    PenTable::SetOwner(static_cast<HPEN>(hObject), this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    const auto pen = static_cast<HPEN>(handle);
    if (handle != nullptr && PenTable::Owner(pen) == this) PenTable::SetOwner(pen, nullptr);
    return handle;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    // Detach runs first, so the pen table no longer names this object and m_hObject is null before
    // the handle goes; a later call, or the destructor, then stops at the check above.
    return velto::gdi::DeleteObject(Detach());
}
