// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/pen.h"

#include "platform/pen_table.h"
#include "toolkit.h"

namespace toolkit = velto::toolkit;

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    // Tested before a handle is made, so a refused call adds nothing to the table.
    if (m_hObject != nullptr) return FALSE;
    // The :: is needed: inside the class, the plain name would find this member.
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CPen* CPen::FromHandle(HPEN hPen) {
    // An owner that is not a CPen fails the cast, and the lookup goes on to the temporary.
    if (auto* owner = dynamic_cast<CPen*>(PenTable::Owner(hPen))) return owner;
    return PenTable::Temporary(hPen);
}

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (nPenStyle != PS_SOLID || nWidth < 0) return nullptr;
    const HPEN pen = toolkit::CreatePen(nPenStyle, nWidth, crColor);
    if (pen != nullptr) PenTable::Add(pen);
    return pen;
}

BOOL DeleteObject(HGDIOBJ hObject) {
    const auto pen = static_cast<HPEN>(hObject);
    // Asked before Remove, which clears the entry; afterwards a pen of the table would look
    // unknown.
    const bool known = PenTable::Contains(pen);
    PenTable::Remove(pen);
    // The stock pen is no pen of the table, and deleting it succeeds; others are unknown.
    if (!known && (pen == nullptr || pen != PenTable::StockPen())) return FALSE;
    return toolkit::DeleteObject(hObject) ? TRUE : FALSE;
}
