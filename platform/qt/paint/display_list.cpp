// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/display_list.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <optional>
#include <utility>

#include "gdi/icon_object.h"
#include "paint/line_rasterizer.h"
#include "paint/stroke_masks.h"
#include "paint/text_cells.h"

namespace velto::qt {

namespace {

QColor ToQColor(COLORREF c) {
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// How far past a stroke's geometry (half its width) its bounds reach: more than any pixel it
// touches lies from its outline at any device pixel ratio (a device pixel's diagonal at
// most, which is what a tick's damage allows), so that an item's bounds hold all it draws.
constexpr double kBoundsMargin = 2.0;

QRect StrokeBounds(QPointF a, QPointF b, double width) {
    const double reach = width / 2 + kBoundsMargin;
    return QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

}  // namespace

void DisplayList::addFill(const QRect& rect, COLORREF color) {
    if (rect.isEmpty()) return;
    DisplayItem item;
    item.kind = DisplayItem::Kind::Fill;
    item.color = color;
    item.a = rect.topLeft();
    item.b = QPointF(rect.right() + 1, rect.bottom() + 1);
    item.bounds = rect;
    m_items.push_back(item);
}

void DisplayList::addLine(QPointF a, QPointF b, double width, COLORREF color) {
    addStroke(DisplayItem::Kind::Line, a, b, width, color);
}

void DisplayList::addDot(QPointF a, double width, COLORREF color) {
    addStroke(DisplayItem::Kind::Dot, a, a, width, color);
}

void DisplayList::addStroke(DisplayItem::Kind kind, QPointF a, QPointF b, double width,
                            COLORREF color) {
    DisplayItem item;
    item.kind = kind;
    item.color = color;
    item.width = width;
    item.a = a;
    item.b = b;
    item.bounds = StrokeBounds(a, b, width);
    m_items.push_back(item);
}

void DisplayList::addIcon(QPointF a, int size, HICON icon) {
    DisplayItem item;
    item.kind = DisplayItem::Kind::Icon;
    item.a = a;
    item.b = a + QPointF(size, size);
    item.icon = icon;
    item.bounds = QRectF(item.a, item.b).toAlignedRect();
    m_items.push_back(item);
}

void DisplayList::addText(const QRect& rect, QPoint origin, const QString& text, COLORREF color,
                          const QRect& bounds, bool byCells) {
    if (rect.isEmpty() || text.isEmpty()) return;
    DisplayItem item;
    item.kind = DisplayItem::Kind::Text;
    item.color = color;
    item.a = rect.topLeft();
    item.b = QPointF(rect.right() + 1, rect.bottom() + 1);
    item.origin = origin;
    item.byCells = byCells;
    item.text = text;
    item.bounds = bounds.intersected(rect);
    m_items.push_back(std::move(item));
}

const QStaticText& DisplayList::laidOut(const QString& line) const {
    // A handful of lines at a time; a cache grown past that holds lines no longer shown.
    constexpr std::size_t kMostLines = 64;
    if (m_laidOutFont != m_font || m_laidOut.size() > kMostLines) {
        m_laidOut.clear();
        m_laidOutFont = m_font;
    }
    const auto found = m_laidOut.find(line);
    if (found != m_laidOut.end()) return found->second;
    QStaticText text(line);
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.prepare(QTransform(), m_font);
    return m_laidOut.emplace(line, std::move(text)).first->second;
}

void DisplayList::applyPen(QPainter& painter, const DisplayItem& item) const {
    const auto cached = std::find_if(m_penCache.begin(), m_penCache.end(), [&](const CachedPen& c) {
        return c.color == item.color && c.width == item.width;
    });
    if (cached != m_penCache.end()) {
        if (painter.pen() != cached->pen) painter.setPen(cached->pen);
        return;
    }
    CachedPen& slot = m_penCache[m_nextCachedPen];
    m_nextCachedPen = (m_nextCachedPen + 1) % m_penCache.size();
    slot.color = item.color;
    slot.width = item.width;
    // Round ends and joins: a zero-length stroke of a wide pen is then a disc as wide as it.
    slot.pen = QPen(ToQColor(item.color), item.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(slot.pen);
}

void DisplayList::replay(QPainter& painter, const QRegion& region, TextCells* cells) const {
    const QPen savedPen = painter.pen();
    const QPainter::RenderHints savedHints = painter.renderHints();
    painter.setRenderHint(QPainter::Antialiasing, true);
    replayItems([&painter]() -> QPainter& { return painter; }, region, nullptr, nullptr, nullptr,
                cells);
    painter.setPen(savedPen);
    painter.setRenderHints(savedHints, true);
    painter.setRenderHints(~savedHints, false);
}

void DisplayList::replay(QImage& image, const QRegion& region, const MaskTarget& target,
                         LineRasterizer& lines, StrokeMasks* masks, TextCells& cells) const {
    if (masks != nullptr) masks->nextFrame();
    // A tick's moving links and dots need none, and beginning one (its state, its clip) costs
    // nearly half what rasterising them does.
    std::optional<QPainter> own;
    const auto painter = [&]() -> QPainter& {
        if (!own) {
            own.emplace(&image);
            own->translate(-target.area.topLeft());
            own->setClipRegion(region);
            own->setRenderHint(QPainter::Antialiasing, true);
        }
        return *own;
    };
    replayItems(painter, region, &target, &lines, masks, &cells);
}

template <typename PainterFor>
void DisplayList::replayItems(PainterFor&& painter, const QRegion& region, const MaskTarget* target,
                              LineRasterizer* lines, StrokeMasks* masks,
                              TextCells* cells) const {
    for (const DisplayItem& item : m_items) {
        // An item wholly outside what is repainted changes no pixel: it is not handed to the
        // stroker and the rasteriser at all.
        if (!region.intersects(item.bounds)) continue;
        if (masks != nullptr && masks->draw(item, *target, region)) continue;
        if (lines != nullptr && lines->draw(item, *target, region)) continue;
        switch (item.kind) {
            case DisplayItem::Kind::Fill:
                painter().fillRect(item.bounds, ToQColor(item.color));
                break;
            case DisplayItem::Kind::Line:
                applyPen(painter(), item);
                painter().drawLine(item.a, item.b);
                break;
            case DisplayItem::Kind::Dot:
                applyPen(painter(), item);
                painter().drawPoint(item.a);
                break;
            case DisplayItem::Kind::Icon:
                if (const IconObject* object = IconObject::fromHandle(item.icon)) {
                    const QRectF target(item.a, item.b);
                    painter().drawImage(target, object->image(static_cast<int>(target.width())));
                }
                break;
            case DisplayItem::Kind::Text: {
                const QRectF rect(item.a, item.b);
                const bool byCells = cells != nullptr && item.byCells;
                if (byCells && target != nullptr) {
                    // Whole pixels: no painter for a line whose figures change every tick.
                    cells->blend(m_font, item.text, item.origin.toPoint(), item.color,
                                 rect.toAlignedRect(), *target, region);
                    break;
                }
                QPainter& p = painter();
                p.save();
                p.setClipRect(rect, Qt::IntersectClip);
                p.setFont(m_font);
                p.setPen(ToQColor(item.color));
                if (byCells) {
                    cells->paint(p, m_font, item.text, item.origin);
                } else {
                    p.drawStaticText(item.origin, laidOut(item.text));
                }
                p.restore();
                break;
            }
        }
    }
}

}  // namespace velto::qt
