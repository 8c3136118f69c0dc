// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/paint_dc.h"

#include "platform/wnd.h"

namespace toolkit = velto::toolkit;

CPaintDC::CPaintDC(CWnd* pWnd) {
    // A window that is not there (none, or gone) paints on the toolkit's context that shows
    // nowhere.
    const HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    m_hWnd = toolkit::IsWindow(hWnd) ? hWnd : nullptr;
    if (toolkit::BeginPaint(m_hWnd, &m_ps) == nullptr) m_ps.hdc = nullptr;
    m_rcPaint = CRect(m_ps.paint.left, m_ps.paint.top, m_ps.paint.right, m_ps.paint.bottom);
    AttachHandle(m_ps.hdc);
}

CPaintDC::~CPaintDC() {
    AttachHandle(nullptr);
    if (m_ps.hdc != nullptr) toolkit::EndPaint(m_hWnd, &m_ps);
}
