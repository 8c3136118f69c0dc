#include "platform/paint_dc.h"

#include "platform/qt/device_context.h"
#include "platform/qt/paint_hooks.h"
#include "platform/wnd.h"

using velto::qt::DeviceContext;

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
    // WM_PAINT sent by hand has no paint event behind it: the context then draws nothing.
    velto::qt::PaintSession* session =
        m_hWnd != nullptr ? velto::qt::CurrentPaintSession(m_hWnd) : nullptr;
    QPainter* painter = session != nullptr ? session->painter : nullptr;
    m_hDC = velto::qt::CreatePainterDC(painter, velto::qt::ScreenLogicalDpi());
    if (session != nullptr) {
        const QRect r = session->boundingRect;
        m_rcPaint = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    if (DeviceContext* dc = DeviceContext::fromHandle(m_hDC)) dc->setOwner(this);
}

CPaintDC::~CPaintDC() {
    if (m_hDC == nullptr) return;
    velto::qt::ReleasePainterDC(m_hDC);
    m_hDC = nullptr;
}
