// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/paint_dc.h"

#include "picture_device.h"
#include "platform/wnd.h"

namespace toolkit = velto::toolkit;

namespace {

// What a paint context without a window draws on: nothing.
class NowhereDevice : public velto::PictureDevice {
public:
    void SetMapMode(int /*mode*/) override {}
    void SetViewportOrg(toolkit::Point /*origin*/) override {}
    void SelectPen(const velto::PenAttributes& /*pen*/) override {}
    void MoveTo(toolkit::Point /*to*/) override {}
    void LineTo(toolkit::Point /*to*/) override {}
    bool DrawIcon(toolkit::Point /*topLeft*/, HICON icon) override { return icon != nullptr; }
};

}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
    if (HDC hDC = m_hWnd != nullptr ? toolkit::BeginPaint(m_hWnd, &m_ps) : nullptr) {
        m_rcPaint = CRect(m_ps.paint.left, m_ps.paint.top, m_ps.paint.right, m_ps.paint.bottom);
        AttachHandle(hDC);
        return;
    }
    m_pNowhere = std::make_unique<NowhereDevice>();
    AttachDevice(m_pNowhere.get());
}

CPaintDC::~CPaintDC() {
    const bool painting = m_pNowhere == nullptr;
    AttachHandle(nullptr);
    if (painting) toolkit::EndPaint(m_hWnd, &m_ps);
}
