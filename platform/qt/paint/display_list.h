// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DisplayList: what one paint drew, kept to be drawn again.
#pragma once

#include <QFont>
#include <QPen>
#include <QStaticText>
#include <QString>
#include <array>
#include <unordered_map>
#include <vector>

#include "paint/display_item.h"

class QImage;
class QPainter;
class QRegion;

namespace velto::qt {

class LineRasterizer;
class StrokeMasks;
class TextCells;
struct MaskTarget;

/// The drawing operations of one paint in call order, in device pixels. The one place where
/// the platform's drawing becomes toolkit painting: windows replay their last list for any
/// region the toolkit asks for, offscreen images replay what was recorded into them.
///
/// Device pixel (i, j) is the square from (i, j) to (i + 1, j + 1) in the painter's
/// coordinates, so lines run through pixel centres, in floating point with antialiasing: a
/// one-pixel line covers exactly one row or column and a dot is centred on its pixel, at any
/// device pixel ratio. Fills and icons cover whole pixels from their corner. Each line is
/// stroked on its own with round caps, so a zero-length line of a wide pen is a round dot.
class DisplayList {
public:
    const std::vector<DisplayItem>& items() const { return m_items; }
    bool empty() const { return m_items.empty(); }
    /// Forgets the items and keeps the storage, so the next paint of the same size
    /// allocates nothing.
    void clear() { m_items.clear(); }
    void swap(DisplayList& other) noexcept {
        m_items.swap(other.m_items);
        m_font.swap(other.m_font);
    }
    /// The line laid out in the list's font, from the lines laid out before where it is there.
    const QStaticText& laidOut(const QString& line) const;

    /// A rectangle of device pixels filled with a colour.
    void addFill(const QRect& rect, COLORREF color);
    /// A line through pixel centres a and b with a round-capped pen width pixels wide.
    void addLine(QPointF a, QPointF b, double width, COLORREF color);
    /// A round dot width pixels wide centred on a.
    void addDot(QPointF a, double width, COLORREF color);
    /// An icon at size × size device pixels with its top-left at a.
    void addIcon(QPointF a, int size, HICON icon);
    /// Text from origin (its top-left) on one line, clipped to rect, in the list's font and a
    /// colour; bounds: where its glyphs may reach (device pixels); byCells: laid out by text
    /// cells (measured by them), else whole.
    void addText(const QRect& rect, QPoint origin, const QString& text, COLORREF color,
                 const QRect& bounds, bool byCells);
    /// The font text is drawn in (the window's own; the application's by default).
    void setFont(const QFont& font) {
        if (font != m_font) m_font = font;
    }
    const QFont& font() const { return m_font; }

    /// Draws, in order, every item that can touch region (device pixels); the painter is
    /// expected to be clipped to it. The painter's pen and hints are as they were afterwards.
    /// Text recorded as laid out by cells is drawn by cells, given them.
    void replay(QPainter& painter, const QRegion& region, TextCells* cells = nullptr) const;
    /// As replay, into image, whose pixels target describes, in whole pixels: the wide lines
    /// are drawn by lines, the text cells handle is blended from them and, given masks, the
    /// lines and dots masks can draw from their masks; a painter (clipped to region) is begun
    /// on image only for what none of them draws.
    void replay(QImage& image, const QRegion& region, const MaskTarget& target,
                LineRasterizer& lines, StrokeMasks* masks, TextCells& cells) const;

private:
    // painter() gives the painter for what the rasteriser and the masks leave to the toolkit.
    template <typename PainterFor>
    void replayItems(PainterFor&& painter, const QRegion& region, const MaskTarget* target,
                     LineRasterizer* lines, StrokeMasks* masks, TextCells* cells) const;
    void addStroke(DisplayItem::Kind kind, QPointF a, QPointF b, double width, COLORREF color);
    void applyPen(QPainter& painter, const DisplayItem& item) const;

    std::vector<DisplayItem> m_items;
    QFont m_font;
    // Lines laid out before: a readout keeps most of its lines from one tick to the next, and
    // laying a line out again costs more than drawing it.
    mutable std::unordered_map<QString, QStaticText> m_laidOut;
    mutable QFont m_laidOutFont;
    // QPens built before: building one allocates, and a window's paints use the same few
    // pens every time.
    struct CachedPen {
        COLORREF color = 0;
        double width = -1.0;
        QPen pen;
    };
    mutable std::array<CachedPen, 4> m_penCache;
    mutable std::size_t m_nextCachedPen = 0;
};

}  // namespace velto::qt
