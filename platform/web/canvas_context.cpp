// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "canvas_context.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "win_defs.h"

namespace velto::web {

namespace {

// 0.1 mm per logical unit: 254 to the inch (a window's canvas at the browser's 96 CSS pixels
// to the inch).
constexpr double kLogicalUnitsPerInch = 254.0;

}  // namespace

int CanvasContext::SetMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_LOMETRIC) return 0;
    return std::exchange(m_mapMode, mode);
}

toolkit::Point CanvasContext::SetOrigin(toolkit::Point origin) {
    return std::exchange(m_origin, origin);
}

toolkit::Point CanvasContext::MoveTo(toolkit::Point to) {
    return std::exchange(m_position, to);
}

double CanvasContext::Scale() const {
    return m_mapMode == MM_LOMETRIC ? m_dpi / kLogicalUnitsPerInch : 1.0;
}

void CanvasContext::LineTo(toolkit::Point to, const CanvasPen& pen) {
    const toolkit::Point from = std::exchange(m_position, to);
    if (m_nowhere) return;
    const double s = Scale();
    const double ySign = m_mapMode == MM_LOMETRIC ? -1.0 : 1.0;
    const auto x = [&](int v) { return static_cast<float>(m_origin.x + v * s); };
    const auto y = [&](int v) { return static_cast<float>(m_origin.y + ySign * v * s); };
    // Width 0 is the one-pixel pen; the page keeps thinner pens to one device pixel too.
    const float width = static_cast<float>(pen.width * s);
    const auto rgb = static_cast<float>((GetRValue(pen.color) << 16) | (GetGValue(pen.color) << 8) |
                                        GetBValue(pen.color));
    m_strokes.insert(m_strokes.end(), {x(from.x), y(from.y), x(to.x), y(to.y), width, rgb});
}

void CanvasContext::Text(const toolkit::Rect& rect, const char* text) {
    if (m_nowhere || text == nullptr) return;
    const toolkit::Point o = m_origin;
    m_texts.push_back(
        {toolkit::Rect{o.x + rect.left, o.y + rect.top, o.x + rect.right, o.y + rect.bottom},
         text});
}

namespace {

// Adds the bounds of stroke i of strokes (six floats each) to box (left, top, right, bottom).
void AddStroke(const std::vector<float>& strokes, std::size_t i, double (&box)[4], bool& any) {
    const float* s = &strokes[i * 6];
    // Half the width (at least the one-pixel pen), the half pixel the strokes are moved by, and
    // a pixel of antialiasing.
    const double reach = std::max(1.0, static_cast<double>(s[4])) / 2 + 2;
    const double b[4] = {std::min(s[0], s[2]) - reach, std::min(s[1], s[3]) - reach,
                         std::max(s[0], s[2]) + reach, std::max(s[1], s[3]) + reach};
    if (!any) {
        std::copy(b, b + 4, box);
        any = true;
        return;
    }
    box[0] = std::min(box[0], b[0]);
    box[1] = std::min(box[1], b[1]);
    box[2] = std::max(box[2], b[2]);
    box[3] = std::max(box[3], b[3]);
}

}  // namespace

toolkit::Rect ChangedArea(const std::vector<float>& before, const std::vector<float>& after,
                          const toolkit::Rect& area) {
    if (before.size() != after.size()) return area;
    double box[4] = {};
    bool any = false;
    for (std::size_t i = 0; i < after.size() / 6; ++i) {
        if (std::equal(&before[i * 6], &before[i * 6] + 6, &after[i * 6])) continue;
        AddStroke(before, i, box, any);
        AddStroke(after, i, box, any);
    }
    if (!any) return {};
    const toolkit::Rect changed{std::max(area.left, static_cast<int>(std::floor(box[0]))),
                                std::max(area.top, static_cast<int>(std::floor(box[1]))),
                                std::min(area.right, static_cast<int>(std::ceil(box[2]))),
                                std::min(area.bottom, static_cast<int>(std::ceil(box[3])))};
    if (changed.right <= changed.left || changed.bottom <= changed.top) return {};
    return changed;
}

}  // namespace velto::web
