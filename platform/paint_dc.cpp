// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/paint_dc.h"

#include "platform/qt/toolkit.h"
#include "platform/wnd.h"

namespace toolkit = velto::toolkit;

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
    RECT paint{};
    if (HDC recording = toolkit::BeginWindowPaint(m_hWnd, &paint)) {
        // The window's paint: drawing goes into its next display list.
        m_recording = true;
        m_hDC = recording;
        m_rcPaint = CRect(paint.left, paint.top, paint.right, paint.bottom);
    } else {
        // WM_PAINT sent by hand has no paint behind it: the context then draws nothing.
        m_hDC = toolkit::CreateDiscardingDC();
    }
    toolkit::SetDCOwner(m_hDC, this);
}

CPaintDC::~CPaintDC() {
    if (m_hDC == nullptr) return;
    if (m_recording) {
        toolkit::EndWindowPaint(m_hDC);
    } else {
        toolkit::ReleaseDiscardingDC(m_hDC);
    }
    m_hDC = nullptr;
}
