// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/dc.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "picture_device.h"
#include "platform/pen.h"
#include "platform/pen_table.h"
#include "toolkit.h"

namespace toolkit = velto::toolkit;

namespace {

// The CDC of each handle the framework knows; a paint's context comes and goes with every
// paint, and the storage stays, so painting allocates nothing once it has grown.
std::vector<std::pair<HDC, CDC*>>& Owners() {
    static auto* const owners = new std::vector<std::pair<HDC, CDC*>>();
    return *owners;
}

// A CDC for a live toolkit context that no object of the framework made.
class TemporaryDC : public CDC {
public:
    explicit TemporaryDC(HDC hDC) { m_hDC = hDC; }
};

std::vector<std::unique_ptr<TemporaryDC>>& Temporaries() {
    static auto* const temporaries = new std::vector<std::unique_ptr<TemporaryDC>>();
    return *temporaries;
}

// SetViewportOrg and MoveTo: a window's context asks the port, which keeps the point; a
// picture device's context keeps it here and tells the device. Returns the point before.
CPoint ReplacePoint(HDC hDC, velto::PictureDevice* device, CPoint& kept, int x, int y,
                    bool (*portCall)(HDC, int, int, toolkit::Point*),
                    void (velto::PictureDevice::*deviceCall)(toolkit::Point)) {
    if (device == nullptr) {
        toolkit::Point previous;
        portCall(hDC, x, y, &previous);
        return {previous.x, previous.y};
    }
    const CPoint previous = kept;
    kept = CPoint(x, y);
    (device->*deviceCall)(toolkit::Point{x, y});
    return previous;
}

void Unregister(const CDC* dc) {
    auto& owners = Owners();
    const auto found = std::find_if(owners.begin(), owners.end(),
                                    [dc](const auto& owner) { return owner.second == dc; });
    if (found == owners.end()) return;
    *found = owners.back();
    owners.pop_back();
}

}  // namespace

CDC::~CDC() {
    Unregister(this);
}

void CDC::Register() {
    Unregister(this);
    if (m_hDC != nullptr) Owners().emplace_back(m_hDC, this);
}

void CDC::AttachHandle(HDC hDC) {
    m_pDevice = nullptr;
    m_hDC = hDC;
    Register();
}

void CDC::AttachDevice(velto::PictureDevice* device) {
    m_pDevice = device;
    // Without a toolkit context, a handle of the framework's own: the object's address, which
    // no toolkit context has.
    const HDC context = device->Context();
    m_hDC = context != nullptr ? context : reinterpret_cast<HDC>(this);
    Register();
}

CDC* CDC::FromHandle(HDC hDC) {
    if (hDC == nullptr) return nullptr;
    for (const auto& [handle, dc] : Owners()) {
        if (handle == hDC) return dc;
    }
    auto& temporaries = Temporaries();
    std::erase_if(temporaries, [](const std::unique_ptr<TemporaryDC>& dc) {
        return !toolkit::IsDeviceContext(dc->m_hDC);
    });
    if (!toolkit::IsDeviceContext(hDC)) return nullptr;
    for (const auto& dc : temporaries) {
        if (dc->m_hDC == hDC) return dc.get();
    }
    temporaries.push_back(std::make_unique<TemporaryDC>(hDC));
    return temporaries.back().get();
}

int CDC::SetMapMode(int nMapMode) {
    if (m_pDevice == nullptr) return toolkit::SetMapMode(m_hDC, nMapMode);
    if (nMapMode != MM_TEXT && nMapMode != MM_LOMETRIC) return 0;
    const int previous = m_nMapMode;
    m_nMapMode = nMapMode;
    m_pDevice->SetMapMode(nMapMode);
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return ReplacePoint(m_hDC, m_pDevice, m_ptOrigin, x, y, toolkit::SetViewportOrgEx,
                        &velto::PictureDevice::SetViewportOrg);
}

CPoint CDC::MoveTo(int x, int y) {
    return ReplacePoint(m_hDC, m_pDevice, m_ptPosition, x, y, toolkit::MoveToEx,
                        &velto::PictureDevice::MoveTo);
}

BOOL CDC::LineTo(int x, int y) {
    if (m_pDevice == nullptr) return toolkit::LineTo(m_hDC, x, y) ? TRUE : FALSE;
    m_ptPosition = CPoint(x, y);
    m_pDevice->LineTo(toolkit::Point{x, y});
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (pPen == nullptr || pPen->m_hObject == nullptr) return nullptr;
    const auto pen = static_cast<HPEN>(pPen->m_hObject);
    if (m_pDevice == nullptr) {
        const HGDIOBJ previous = toolkit::SelectObject(m_hDC, pen);
        return previous != nullptr ? CPen::FromHandle(static_cast<HPEN>(previous)) : nullptr;
    }
    velto::PenAttributes attributes;
    if (!PenTable::Attributes(pen, &attributes)) return nullptr;
    const HPEN previous = m_hPen != nullptr ? m_hPen : PenTable::StockPen();
    m_hPen = pen;
    m_pDevice->SelectPen(attributes);
    return CPen::FromHandle(previous);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    if (m_pDevice == nullptr) return toolkit::DrawIcon(m_hDC, x, y, hIcon) ? TRUE : FALSE;
    return m_pDevice->DrawIcon(toolkit::Point{x, y}, hIcon) ? TRUE : FALSE;
}
