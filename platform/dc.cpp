#include "platform/dc.h"

#include "platform/pen.h"
#include "platform/qt/device_context.h"

using velto::qt::DeviceContext;

namespace {

CPoint ToCPoint(QPoint p) {
    return {p.x(), p.y()};
}

}  // namespace

CDC::~CDC() = default;

CDC* CDC::FromHandle(HDC hDC) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? dc->wrapper() : nullptr;
}

int CDC::SetMapMode(int nMapMode) {
    DeviceContext* dc = DeviceContext::fromHandle(m_hDC);
    return dc != nullptr ? dc->setMapMode(nMapMode) : 0;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    DeviceContext* dc = DeviceContext::fromHandle(m_hDC);
    return dc != nullptr ? ToCPoint(dc->setViewportOrigin({x, y})) : CPoint();
}

CPoint CDC::MoveTo(int x, int y) {
    DeviceContext* dc = DeviceContext::fromHandle(m_hDC);
    return dc != nullptr ? ToCPoint(dc->moveTo({x, y})) : CPoint();
}

BOOL CDC::LineTo(int x, int y) {
    DeviceContext* dc = DeviceContext::fromHandle(m_hDC);
    if (dc == nullptr) return FALSE;
    dc->lineTo({x, y});
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pPen) {
    DeviceContext* dc = DeviceContext::fromHandle(m_hDC);
    if (dc == nullptr || pPen == nullptr || pPen->m_hObject == nullptr) return nullptr;
    const HPEN previous = dc->selectPen(pPen->m_hObject);
    return previous != nullptr ? CPen::FromHandle(previous) : nullptr;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    DeviceContext* dc = DeviceContext::fromHandle(m_hDC);
    return dc != nullptr && dc->drawIcon({x, y}, hIcon) ? TRUE : FALSE;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
    DeviceContext* dc = DeviceContext::fromHandle(m_hDC);
    if (dc == nullptr) return;
    dc->fill(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
             QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}
