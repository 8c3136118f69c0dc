// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/display_list_device.h"

#include <QFontMetrics>
#include <algorithm>

#include "gdi/device_context.h"
#include "gdi/icon_object.h"

namespace velto::qt {

namespace {

// Device pixel (i, j) spans (i, j) to (i + 1, j + 1): strokes run through its centre.
constexpr double kPixelCentre = 0.5;

// How far a line's glyphs drawn at another pixel ratio may reach past their ink at a ratio of
// one: the stroke bounds' margin.
constexpr int kInkMargin = 2;

// The window text colour of a dialog, as Windows draws a static control's text.
constexpr COLORREF kTextColor = RGB(0, 0, 0);

QPointF PixelCentre(QPointF device) {
    return device + QPointF(kPixelCentre, kPixelCentre);
}

}  // namespace

DisplayListDevice::DisplayListDevice(DisplayList* list, TextCells* cells)
    : m_list(list), m_cells(cells) {
    // A readout's lines come and go every paint: their tables are never grown while it runs.
    m_widths.reserve(kMostLines + 1);
    m_lineWords.reserve(kMostLines + 1);
}

void DisplayListDevice::line(const DeviceContext& dc, QPoint from, QPoint to) {
    if (m_list == nullptr) return;
    const double width = dc.penWidthInPixels();
    const COLORREF color = dc.pen().color;
    if (from == to) {
        // The toolkit strokes nothing for a zero-length line; a one-pixel pen draws nothing
        // here either, a wider one its round dot.
        if (width > 1.0) m_list->addDot(PixelCentre(dc.toDevice(from)), width, color);
        return;
    }
    m_list->addLine(PixelCentre(dc.toDevice(from)), PixelCentre(dc.toDevice(to)), width, color);
}

bool DisplayListDevice::icon(const DeviceContext& dc, QPoint topLeft, HICON icon) {
    if (IconObject::fromHandle(icon) == nullptr) return false;
    if (m_list != nullptr) m_list->addIcon(dc.toDevice(topLeft), IconObject::kStandardSize, icon);
    return true;
}

void DisplayListDevice::fill(const QRect& deviceRect, QColor color) {
    if (m_list != nullptr)
        m_list->addFill(deviceRect, RGB(color.red(), color.green(), color.blue()));
}

const std::vector<DisplayListDevice::Word>& DisplayListDevice::words(const QString& line) {
    const auto found = m_lineWords.find(line);
    if (found != m_lineWords.end()) return found->second;
    // A word an item, so that a figure changing every tick repaints only itself; the spaces
    // between are only advances.
    const QFont& font = m_list->font();
    std::vector<Word> words;
    int pen = 0;
    qsizetype start = 0;
    while (start < line.size()) {
        qsizetype end = start;
        while (end < line.size() && line[end] != QLatin1Char(' ')) ++end;
        if (end == start) ++end;
        const QString run = line.mid(start, end - start);
        const TextCells::Extent extent = m_cells->measure(font, run);
        if (!extent.ink.isEmpty()) words.push_back({pen, run, extent.ink.translated(pen, 0)});
        pen += extent.advance;
        start = end;
    }
    return m_lineWords.emplace(line, std::move(words)).first->second;
}

void DisplayListDevice::text(const QRect& deviceRect, const QString& text) {
    if (m_list == nullptr) return;
    const QFont& font = m_list->font();
    if (font != m_widthsFont || m_widths.size() > kMostLines || m_lineWords.size() > kMostLines) {
        m_widths.clear();
        m_lineWords.clear();
        m_widthsFont = font;
    }
    const QFontMetrics metrics(font);
    const int spacing = metrics.lineSpacing();
    // Antialiased glyphs may touch a pixel past their advance box, and italics lean past it.
    const int margin = 2 + metrics.averageCharWidth() / 2;
    // An item a line at least, so that a line unchanged from the last paint is not drawn again.
    int top = deviceRect.top();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (top > deviceRect.bottom()) break;
        if (!line.isEmpty()) {
            const QRect lineRect(deviceRect.left(), top, deviceRect.width(),
                                 std::min(spacing, deviceRect.bottom() + 1 - top));
            if (m_cells != nullptr && TextCells::handles(line)) {
                for (const Word& word : words(line)) {
                    // Past the ink only by what a pixel ratio's other rounding can add, as a
                    // stroke's bounds reach.
                    m_list->addText(lineRect, lineRect.topLeft() + QPoint(word.x, 0), word.text,
                                    kTextColor,
                                    word.ink.translated(lineRect.topLeft())
                                        .adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin),
                                    true);
                }
            } else {
                auto width = m_widths.find(line);
                if (width == m_widths.end()) {
                    width = m_widths.emplace(line, metrics.horizontalAdvance(line)).first;
                }
                const QRect bounds(deviceRect.left() - margin, top - margin,
                                   width->second + 2 * margin, spacing + 2 * margin);
                m_list->addText(lineRect, lineRect.topLeft(), line, kTextColor, bounds, false);
            }
        }
        top += spacing;
    }
}

}  // namespace velto::qt
