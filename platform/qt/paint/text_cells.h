// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// TextCells: a line of text laid out character by character, each character drawn once.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "win_types.h"

class QPainter;
class QRegion;

namespace velto::qt {

struct MaskTarget;

/// Lines of text laid out as Windows' DrawText lays out a line of a Western font: one
/// character after another, each at the sum of the advances before it, with no kerning or
/// ligature. Each character is drawn once by the toolkit's own text drawing, black on white,
/// and kept with its advance as the coverage each pixel got, per colour channel; a line is
/// then blended into a frame from its characters' coverage, with the arithmetic of the
/// toolkit's glyph blending, so that a readout whose figures change every tick neither shapes
/// nor rasterises text again. Lines with any other character (a combining mark, a script that
/// shapes, a control character) are not for cells: handles() says so, and their drawer lays
/// them out whole.
class TextCells {
public:
    /// At most this many characters are kept; past that all start again.
    static constexpr std::size_t kMostCells = 256;

    /// Whether every character of line is one a cell draws alone: printable Latin (Basic
    /// Latin, Latin-1, Latin Extended-A and -B), spacing modifiers and the general
    /// punctuation's visible marks (dashes, quotes, the bullet, primes).
    static bool handles(const QString& line);

    /// How far a line reaches, in device pixels at a ratio of 1.
    struct Extent {
        int advance = 0;  ///< its characters' advances summed
        QRect ink;        ///< the pixels its glyphs cover from a top-left at (0, 0); empty: none
    };
    /// The extent of line in font.
    Extent measure(const QFont& font, const QString& line);

    /// Blends line, in font and colour, with its top-left at topLeft, into target, within clip
    /// and region (window pixels).
    void blend(const QFont& font, const QString& line, QPoint topLeft, COLORREF color,
               const QRect& clip, const MaskTarget& target, const QRegion& region);

    /// Draws line with painter where blend puts its characters, each by the toolkit, for a
    /// painter that scales (a frame at another pixel ratio).
    void paint(QPainter& painter, const QFont& font, const QString& line, QPointF topLeft);

    /// How many characters are kept.
    std::size_t size() const { return m_cells.size(); }

private:
    struct Cell {
        int advance = 0;
        // Where the character's ink lies from its pen position at the line's top.
        QRect ink;
        // One word a pixel of ink, row by row: each channel's coverage, 0 to 255, as 0x00RRGGBB.
        std::vector<std::uint32_t> coverage;
        // All three channels the same (greyscale antialiasing), or not (subpixel).
        bool grey = true;
        // For the painter: the character laid out once.
        QStaticText text;
    };

    void useFont(const QFont& font);
    // The cells of line's characters, in order, in m_line; made where they are new.
    void resolve(const QFont& font, const QString& line);
    Cell make(QChar c) const;

    QFont m_font;
    bool m_haveFont = false;
    // Nodes: a cell stays where it is while others are made.
    std::unordered_map<char16_t, Cell> m_cells;
    std::vector<const Cell*> m_line;
};

}  // namespace velto::qt
