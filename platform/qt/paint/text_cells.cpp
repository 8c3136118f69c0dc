// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/text_cells.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "paint/pixel_blend.h"
#include "paint/mask_target.h"

namespace velto::qt {

namespace {

// x × a / 255 on one byte, rounded as ByteMul rounds each byte of a pixel.
constexpr std::uint32_t ChannelMul(std::uint32_t x, std::uint32_t a) {
    const std::uint32_t t = x * a;
    return (t + (t >> 8) + 0x80u) >> 8;
}

// A colour laid over a pixel at a coverage of its own in each channel (subpixel glyphs).
std::uint32_t BlendChannels(std::uint32_t pixel, std::uint32_t color, std::uint32_t coverage) {
    std::uint32_t out = 0xff000000u;
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t k = (coverage >> shift) & 0xffu;
        const std::uint32_t value = ChannelMul((color >> shift) & 0xffu, k) +
                                    ChannelMul((pixel >> shift) & 0xffu, 255 - k);
        out |= value << shift;
    }
    return out;
}

}  // namespace

bool TextCells::handles(const QString& line) {
    if (line.isEmpty()) return false;
    return std::all_of(line.begin(), line.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // The soft hyphen shows only where a line breaks, which a cell cannot know.
        const bool latin = (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x300 && u != 0xad);
        // Dashes, quotes, the bullet, the ellipsis, primes; not the separators, joiners and
        // direction marks around them.
        const bool punctuation = (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x205e);
        return latin || punctuation;
    });
}

void TextCells::useFont(const QFont& font) {
    if (m_haveFont && font == m_font) return;
    m_cells.clear();
    m_font = font;
    m_haveFont = true;
}

void TextCells::resolve(const QFont& font, const QString& line) {
    useFont(font);
    // Room made before the line, so that no cell it takes goes while it is being drawn.
    if (m_cells.size() + static_cast<std::size_t>(line.size()) > kMostCells) m_cells.clear();
    m_line.clear();
    for (const QChar c : line) {
        auto found = m_cells.find(c.unicode());
        if (found == m_cells.end()) found = m_cells.emplace(c.unicode(), make(c)).first;
        m_line.push_back(&found->second);
    }
}

TextCells::Cell TextCells::make(QChar c) const {
    Cell made;
    const QString one(c);
    made.text = QStaticText(one);
    made.text.setTextFormat(Qt::PlainText);
    made.text.setPerformanceHint(QStaticText::AggressiveCaching);
    const QFontMetrics metrics(m_font);
    made.advance = metrics.horizontalAdvance(one);
    // Room on every side for what a glyph reaches past its advance and its line: an italic's
    // lean, an accent above a capital, a descender.
    const int pad = metrics.height();
    QImage image(made.advance + 2 * pad, metrics.height() + 2 * pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawStaticText(QPointF(pad, pad), made.text);
    }
    // The ink: every pixel the drawing left less than white.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xffffffu) != 0xffffffu) ink |= QRect(x, y, 1, 1);
        }
    }
    made.coverage.reserve(static_cast<std::size_t>(ink.width()) * ink.height());
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = ink.left(); x <= ink.right(); ++x) {
            // Black over white at a coverage k leaves 255 − k in each channel, exactly.
            const std::uint32_t coverage = ~row[x] & 0xffffffu;
            made.grey = made.grey && qRed(coverage) == qGreen(coverage) &&
                        qGreen(coverage) == qBlue(coverage);
            made.coverage.push_back(coverage);
        }
    }
    made.ink = ink.translated(-pad, -pad);
    return made;
}

TextCells::Extent TextCells::measure(const QFont& font, const QString& line) {
    resolve(font, line);
    Extent extent;
    for (const Cell* glyph : m_line) {
        if (!glyph->ink.isEmpty()) extent.ink |= glyph->ink.translated(extent.advance, 0);
        extent.advance += glyph->advance;
    }
    return extent;
}

void TextCells::blend(const QFont& font, const QString& line, QPoint topLeft, COLORREF color,
                      const QRect& clip, const MaskTarget& target, const QRegion& region) {
    resolve(font, line);
    const std::uint32_t pixelColor = OpaquePixel(color);
    const QRect room = clip & target.area;
    if (room.isEmpty()) return;
    // In whole pixels, inclusive: a line's few characters meet a damage of many rectangles.
    for (const QRect& rect : region) {
        const int left = std::max(rect.left(), room.left());
        const int right = std::min(rect.right(), room.right());
        const int top = std::max(rect.top(), room.top());
        const int bottom = std::min(rect.bottom(), room.bottom());
        if (left > right || top > bottom) continue;
        int penX = topLeft.x();
        for (const Cell* glyph : m_line) {
            const QRect& ink = glyph->ink;
            const int inkLeft = penX + ink.left();
            const int inkTop = topLeft.y() + ink.top();
            penX += glyph->advance;
            const int x0 = std::max(left, inkLeft);
            const int x1 = std::min(right, inkLeft + ink.width() - 1);
            const int y0 = std::max(top, inkTop);
            const int y1 = std::min(bottom, inkTop + ink.height() - 1);
            if (x0 > x1 || y0 > y1) continue;
            for (int y = y0; y <= y1; ++y) {
                const std::uint32_t* coverage =
                    glyph->coverage.data() +
                    static_cast<std::size_t>(y - inkTop) * ink.width() + (x0 - inkLeft);
                auto* pixel = reinterpret_cast<std::uint32_t*>(
                                  target.bits + (y - target.area.top()) * target.bytesPerLine) +
                              (x0 - target.area.left());
                for (int x = x0; x <= x1; ++x, ++pixel, ++coverage) {
                    const std::uint32_t k = *coverage;
                    if (k == 0) continue;
                    *pixel = glyph->grey ? BlendOpaque(*pixel, pixelColor, k & 0xffu)
                                         : BlendChannels(*pixel, pixelColor, k);
                }
            }
        }
    }
}

void TextCells::paint(QPainter& painter, const QFont& font, const QString& line, QPointF topLeft) {
    resolve(font, line);
    painter.setFont(font);
    QPointF pen = topLeft;
    for (const Cell* glyph : m_line) {
        if (!glyph->ink.isEmpty()) painter.drawStaticText(pen, glyph->text);
        pen.rx() += glyph->advance;
    }
}

}  // namespace velto::qt
