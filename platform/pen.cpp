#include "platform/pen.h"

#include <array>
#include <cstddef>

#include "platform/qt/pen_pool.h"

using velto::qt::PenObject;
using velto::qt::PenPool;

namespace {

// A platform-owned wrapper: it never deletes the handle it shows.
class TemporaryPen : public CPen {
public:
    ~TemporaryPen() override { m_hObject = nullptr; }
};

// One wrapper per pool slot plus one for the stock pen, so FromHandle allocates nothing.
std::array<TemporaryPen, PenPool::kSize + 1>& TemporaryPens() {
    static auto* const pens = new std::array<TemporaryPen, PenPool::kSize + 1>();
    return *pens;
}

}  // namespace

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (m_hObject != nullptr) return FALSE;
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CPen* CPen::FromHandle(HPEN hPen) {
    const PenPool& pool = PenPool::instance();
    const int slot = pool.slotOf(hPen);
    if (slot < 0) return nullptr;
    if (auto* owner = dynamic_cast<CPen*>(pool.owner(hPen))) return owner;
    TemporaryPen& wrapper = TemporaryPens()[static_cast<std::size_t>(slot)];
    wrapper.m_hObject = hPen;
    return &wrapper;
}

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (nPenStyle != PS_SOLID || nWidth < 0) return nullptr;
    return PenPool::instance().create(PenObject{nPenStyle, nWidth, crColor});
}

BOOL DeleteObject(HGDIOBJ hObject) {
    PenPool& pool = PenPool::instance();
    if (pool.owner(hObject) != nullptr) {
        // Deleting through the handle leaves the owning CPen empty rather than dangling.
        pool.owner(hObject)->m_hObject = nullptr;
    }
    return pool.destroy(hObject) ? TRUE : FALSE;
}

int AfxGetLivePenCount() {
    return PenPool::instance().liveCount();
}

BOOL GetPenInfo(HPEN hPen, int* pStyle, int* pWidth, COLORREF* pColor) {
    const PenObject* pen = PenPool::instance().find(hPen);
    if (pen == nullptr) return FALSE;
    if (pStyle != nullptr) *pStyle = pen->style;
    if (pWidth != nullptr) *pWidth = pen->width;
    if (pColor != nullptr) *pColor = pen->color;
    return TRUE;
}
