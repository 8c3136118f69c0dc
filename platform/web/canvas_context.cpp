// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "canvas_context.h"

#include <algorithm>
#include <utility>

#include "win_defs.h"

namespace velto::web {

namespace {

// 0.1 mm per logical unit, 254 to the inch, at the browser's 96 CSS pixels to the inch.
constexpr double kPixelsPerLogicalUnit = 96.0 / 254.0;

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
    return m_mapMode == MM_LOMETRIC ? kPixelsPerLogicalUnit : 1.0;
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

}  // namespace velto::web
