// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/pen.h"

#include <array>
#include <cstddef>

#include "platform/qt/toolkit.h"

namespace toolkit = velto::toolkit;

namespace {

// A platform-owned wrapper: it never deletes the handle it shows.
class TemporaryPen : public CPen {
public:
    ~TemporaryPen() override { m_hObject = nullptr; }
};

// One wrapper per pool slot plus one for the stock pen, so FromHandle allocates nothing.
std::array<TemporaryPen, toolkit::kPenSlots>& TemporaryPens() {
    static auto* const pens = new std::array<TemporaryPen, toolkit::kPenSlots>();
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
    const int slot = toolkit::PenSlot(hPen);
    if (slot < 0) return nullptr;
    if (auto* owner = dynamic_cast<CPen*>(toolkit::PenOwner(hPen))) return owner;
    TemporaryPen& wrapper = TemporaryPens()[static_cast<std::size_t>(slot)];
    wrapper.m_hObject = hPen;
    return &wrapper;
}

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (nPenStyle != PS_SOLID || nWidth < 0) return nullptr;
    return toolkit::CreatePenHandle(nPenStyle, nWidth, crColor);
}

BOOL DeleteObject(HGDIOBJ hObject) {
    const auto pen = static_cast<HPEN>(hObject);
    if (CGdiObject* owner = toolkit::PenOwner(pen)) {
        // Deleting through the handle leaves the owning CPen empty rather than dangling.
        owner->m_hObject = nullptr;
    }
    return toolkit::DeletePen(pen) ? TRUE : FALSE;
}

int AfxGetLivePenCount() {
    return toolkit::LivePenCount();
}

BOOL GetPenInfo(HPEN hPen, int* pStyle, int* pWidth, COLORREF* pColor) {
    return toolkit::PenInfo(hPen, pStyle, pWidth, pColor) ? TRUE : FALSE;
}
