// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// LineRasterizer: a wide round-ended line's pixels as Qt's raster engine gives them, in one pass.
#pragma once

#include <QPointF>
#include <QTransform>
#include <cstdint>
#include <vector>

#include "paint/display_item.h"
#include "paint/mask_target.h"

class QRegion;

namespace velto::qt {

/// Strokes a line or a dot of the window's pictures (a solid, opaque, round-capped pen wider
/// than a pixel, antialiased) straight into a frame image, giving each pixel exactly what Qt's
/// raster engine gives it: the same outline of the pen (two offset sides and two half-circle
/// ends of two cubic curves each), flattened by the same rule, rounded to the same 1/64
/// pixel, and the exact area of each pixel cell it covers, accumulated at 1/256 pixel by the
/// same integer steps. What differs is that Qt's rasteriser works in bands of the few rows
/// its fixed cell pool holds and walks a slanted side's every row again in each band, so
/// that a long link costs about the square of its height; here all its rows are one band.
/// The cells are kept from line to line: once the first lines have grown them, strokes
/// allocate nothing.
class LineRasterizer {
public:
    /// Strokes item, a line or a dot, into target within region (window pixels). False,
    /// having drawn nothing, for what is to be drawn by the toolkit: a fill or an icon, a pen
    /// of a pixel or less, a line of no length, or a stroke that reaches past the image.
    bool draw(const DisplayItem& item, const MaskTarget& target, const QRegion& region);

private:
    // A cell's and a row's counts are of other types than the long state the sides step
    // with, so that the compiler need not reload that state after each cell it records.
    struct Cell {
        long long area = 0;
        int x = 0;
        int cover = 0;
    };
    struct Run {
        long from = 0;  // pixels from the outline's left, to exclusive
        long to = 0;
        std::uint32_t coverage = 0;
    };

    void outline(QPointF a, QPointF b, double width, const QTransform& toImage);
    void roundCap(QPointF focal, const QLineF& next, double offset);
    void emitLine(QPointF to);
    void emitCubic(QPointF c1, QPointF c2, QPointF to);
    void flattenCubic(QPointF p1, QPointF p2, QPointF p3, QPointF p4);

    void rasterize();
    void moveTo(long x, long y);
    void renderLine(long toX, long toY);
    void renderScanline(long ey, long x1, long y1, long x2, long y2);
    void setCell(long ex, long ey);
    void recordCell();
    void sortCells();
    void sweep(const MaskTarget& target, const QRegion& region, std::uint32_t color);

    // The last two points the stroker emitted, which its caps start from.
    QPointF m_back1;
    QPointF m_back2;
    std::vector<QPointF> m_user;  // the flattened outline in window pixels
    std::vector<long> m_points;   // the same in image pixels, x and y at 1/64 pixel

    // The rasteriser's state: cells are kept relative to the outline's box. A cell the
    // outline comes back to is recorded again; the sweep sums its records.
    std::vector<Cell> m_cells;          // in the order the outline reaches them
    std::vector<int> m_cellRows;        // the row of each
    std::size_t m_cellCount = 0;        // how many of them this outline has
    std::vector<Cell> m_byRow;          // the same, row after row; a row is sorted as it is swept
    std::vector<Run> m_runs;            // a row's, where it meets more than one rectangle
    std::vector<std::uint32_t> m_rows;  // each row's count, then the end of its cells in m_byRow
    long m_minEx = 0, m_maxEx = 0, m_minEy = 0, m_maxEy = 0;
    long m_countEx = 0, m_countEy = 0;
    long m_ex = 0, m_ey = 0;
    long m_area = 0;
    long m_cover = 0;
    bool m_invalid = true;
    long m_x = 0, m_y = 0;  // the pen's position at 1/256 pixel
};

}  // namespace velto::qt
