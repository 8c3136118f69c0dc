// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/dc.h"

#include "platform/pen.h"
#include "platform/qt/toolkit.h"

namespace toolkit = velto::toolkit;

CDC::~CDC() = default;

CDC* CDC::FromHandle(HDC hDC) {
    return toolkit::DCFromHandle(hDC);
}

int CDC::SetMapMode(int nMapMode) {
    return toolkit::SetMapMode(m_hDC, nMapMode);
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const POINT previous = toolkit::SetViewportOrg(m_hDC, POINT{x, y});
    return {previous.x, previous.y};
}

CPoint CDC::MoveTo(int x, int y) {
    const POINT previous = toolkit::MoveTo(m_hDC, POINT{x, y});
    return {previous.x, previous.y};
}

BOOL CDC::LineTo(int x, int y) {
    return toolkit::LineTo(m_hDC, POINT{x, y}) ? TRUE : FALSE;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (pPen == nullptr || pPen->m_hObject == nullptr) return nullptr;
    const HPEN previous = toolkit::SelectPen(m_hDC, pPen->m_hObject);
    return previous != nullptr ? CPen::FromHandle(previous) : nullptr;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return toolkit::DrawIcon(m_hDC, POINT{x, y}, hIcon) ? TRUE : FALSE;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
    toolkit::FillRect(m_hDC, rect, color);
}
