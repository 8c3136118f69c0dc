// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/dc.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/pen.h"
#include "toolkit.h"

namespace toolkit = velto::toolkit;

namespace {

// The CDC of each handle the framework knows; a paint's context comes and goes with every
// paint, and the storage stays, so painting allocates nothing once it has grown.
std::vector<std::pair<HDC, CDC*>>& Owners() {
    // Allocated once and never freed, so a CDC destroyed during static destruction can still
    // unregister itself.
    static auto* const owners = new std::vector<std::pair<HDC, CDC*>>();
    return *owners;
}

// A CDC for a live toolkit context that no object of the framework made.
class TemporaryDC : public CDC {
public:
    // Sets m_hDC directly instead of through AttachHandle, which keeps temporaries out of
    // Owners(): FromHandle returns a match there without checking that the context still lives.
    explicit TemporaryDC(HDC hDC) { m_hDC = hDC; }
};

std::vector<std::unique_ptr<TemporaryDC>>& Temporaries() {
    // The unique_ptr keeps each object at its address when the vector grows, so pointers
    // FromHandle gave out earlier stay good until their entry is erased.
    static auto* const temporaries = new std::vector<std::unique_ptr<TemporaryDC>>();
    return *temporaries;
}

// SetViewportOrgEx and MoveToEx: the point before, which the port keeps.
CPoint ReplacePoint(bool (*portCall)(HDC, int, int, toolkit::Point*), HDC hDC, int x, int y) {
    // Starts at (0, 0), which is what the caller gets if the port call writes nothing.
    toolkit::Point previous;
    portCall(hDC, x, y, &previous);
    return {previous.x, previous.y};
}

void Unregister(const CDC* dc) {
    auto& owners = Owners();
    const auto found = std::find_if(owners.begin(), owners.end(),
                                    [dc](const auto& owner) { return owner.second == dc; });
    // A temporary, or a CDC without a handle, has no entry and stops here. Otherwise the last
    // entry fills the gap so that nothing is shifted: removing A from A, B, C leaves C, B.
    if (found == owners.end()) return;
    *found = owners.back();
    owners.pop_back();
}

}  // namespace

CDC::~CDC() {
    Unregister(this);
}

void CDC::Register() {
    // Dropping the old entry first leaves at most one per object, so attaching a second handle
    // replaces the first and attaching null just removes it.
    Unregister(this);
    if (m_hDC != nullptr) Owners().emplace_back(m_hDC, this);
}

void CDC::AttachHandle(HDC hDC) {
    m_hDC = hDC;
    Register();
}

CDC* CDC::FromHandle(HDC hDC) {
    if (hDC == nullptr) return nullptr;
    for (const auto& [handle, dc] : Owners()) {
        if (handle == hDC) return dc;
    }
    auto& temporaries = Temporaries();
    // Temporaries whose context has gone are destroyed on each lookup that gets this far, so a
    // pointer to one must not be kept past the life of its context.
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
    return toolkit::SetMapMode(m_hDC, nMapMode);
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return ReplacePoint(toolkit::SetViewportOrgEx, m_hDC, x, y);
}

CPoint CDC::MoveTo(int x, int y) {
    return ReplacePoint(toolkit::MoveToEx, m_hDC, x, y);
}

BOOL CDC::LineTo(int x, int y) {
    return toolkit::LineTo(m_hDC, x, y) ? TRUE : FALSE;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (pPen == nullptr || pPen->m_hObject == nullptr) return nullptr;
    const HGDIOBJ previous = toolkit::SelectObject(m_hDC, pPen->m_hObject);
    return previous != nullptr ? CPen::FromHandle(static_cast<HPEN>(previous)) : nullptr;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return toolkit::DrawIcon(m_hDC, x, y, hIcon) ? TRUE : FALSE;
}

BOOL CDC::DrawText(const char* lpszString, const RECT& rect) {
    const toolkit::Rect r{static_cast<int>(rect.left), static_cast<int>(rect.top),
                          static_cast<int>(rect.right), static_cast<int>(rect.bottom)};
    return toolkit::DrawText(m_hDC, lpszString != nullptr ? lpszString : "", r) ? TRUE : FALSE;
}
