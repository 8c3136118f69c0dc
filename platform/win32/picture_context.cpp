// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "picture_context.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace velto::win32 {

namespace {

// MM_LOMETRIC's 254 logical units an inch, in GDI's integer extents: a hundred times as
// many, so that a fractional device pixel ratio keeps two decimals of the scale.
constexpr int kExtentUnits = 254 * 100;
constexpr double kLogicalPerInch = 254.0;

std::unordered_map<HDC, std::unique_ptr<PictureContext>>& Contexts() {
    static auto* const contexts = new std::unordered_map<HDC, std::unique_ptr<PictureContext>>();
    return *contexts;
}

LONG Physical(double devicePixels) {
    return static_cast<LONG>(std::lround(devicePixels));
}

}  // namespace

PictureContext::PictureContext(double devicePixelRatio, int logicalDpi)
    : m_hDC(CreateCompatibleDC(nullptr)), m_ratio(devicePixelRatio), m_logicalDpi(logicalDpi) {
    if (m_hDC != nullptr) ApplyMapping();
}

PictureContext::~PictureContext() {
    if (m_hDC == nullptr) return;
    // The framework's pen goes back to the framework; the DC must not take it along.
    ::SelectObject(m_hDC, ::GetStockObject(BLACK_PEN));
    ::DeleteDC(m_hDC);
}

HDC PictureContext::Keep(std::unique_ptr<PictureContext> context) {
    if (!context || context->m_hDC == nullptr) return nullptr;
    const HDC hDC = context->m_hDC;
    Contexts()[hDC] = std::move(context);
    return hDC;
}

PictureContext* PictureContext::Find(HDC hDC) {
    const auto it = Contexts().find(hDC);
    return it == Contexts().end() ? nullptr : it->second.get();
}

bool PictureContext::Delete(HDC hDC) {
    return Contexts().erase(hDC) == 1;
}

int PictureContext::SetMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_LOMETRIC) return 0;
    const int previous = m_mode;
    m_mode = mode;
    ApplyMapping();
    return previous;
}

bool PictureContext::SetViewportOrg(int x, int y, toolkit::Point* previous) {
    if (previous != nullptr) *previous = m_origin;
    m_origin = toolkit::Point{x, y};
    return ::SetViewportOrgEx(m_hDC, Physical(x * m_ratio), Physical(y * m_ratio), nullptr) !=
           FALSE;
}

double PictureContext::Scale() const {
    return m_mode == MM_LOMETRIC ? m_logicalDpi / kLogicalPerInch : 1.0;
}

void PictureContext::ToDevice(int x, int y, double& deviceX, double& deviceY) const {
    // MM_LOMETRIC's y grows upward.
    const double ySign = m_mode == MM_LOMETRIC ? -1.0 : 1.0;
    deviceX = m_origin.x + x * Scale();
    deviceY = m_origin.y + ySign * y * Scale();
}

double PictureContext::PenWidth() const {
    LOGPEN pen{};
    const auto selected = static_cast<HPEN>(GetCurrentObject(m_hDC, OBJ_PEN));
    if (GetObjectW(selected, sizeof pen, &pen) != sizeof pen) return 1.0;
    return std::max(1.0, pen.lopnWidth.x * Scale());
}

COLORREF PictureContext::PenColor() const {
    LOGPEN pen{};
    const auto selected = static_cast<HPEN>(GetCurrentObject(m_hDC, OBJ_PEN));
    return GetObjectW(selected, sizeof pen, &pen) == sizeof pen ? pen.lopnColor : RGB(0, 0, 0);
}

void PictureContext::ApplyMapping() {
    // Device pixels are m_ratio physical ones; MM_LOMETRIC has logicalDpi of them an inch.
    const double physicalPerLogical = m_ratio * Scale();
    const int ySign = m_mode == MM_LOMETRIC ? -1 : 1;
    const LONG viewport = Physical(kExtentUnits * physicalPerLogical);
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, kExtentUnits, kExtentUnits, nullptr);
    ::SetViewportExtEx(m_hDC, viewport, ySign * viewport, nullptr);
}

}  // namespace velto::win32
