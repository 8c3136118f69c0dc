#include "platform/paint_dc.h"

#include "platform/qt/device_context.h"
#include "platform/qt/paint_hooks.h"
#include "platform/wnd.h"

using velto::qt::DeviceContext;

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
    velto::qt::PaintSession* session =
        m_hWnd != nullptr ? velto::qt::CurrentPaintSession(m_hWnd) : nullptr;
    DeviceContext* recording = session != nullptr ? session->context : nullptr;
    if (recording != nullptr && recording->owner() == nullptr) {
        // The window's paint: drawing goes into its next display list.
        m_recording = true;
        m_hDC = recording->handle();
        const QRect r = session->boundingRect;
        m_rcPaint = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    } else {
        // WM_PAINT sent by hand has no paint behind it: the context then draws nothing.
        m_hDC = velto::qt::CreateDiscardingDC(velto::qt::ScreenLogicalDpi());
    }
    if (DeviceContext* dc = DeviceContext::fromHandle(m_hDC)) dc->setOwner(this);
}

CPaintDC::~CPaintDC() {
    if (m_hDC == nullptr) return;
    if (m_recording) {
        if (DeviceContext* dc = DeviceContext::fromHandle(m_hDC)) dc->setOwner(nullptr);
    } else {
        velto::qt::ReleaseDiscardingDC(m_hDC);
    }
    m_hDC = nullptr;
}
