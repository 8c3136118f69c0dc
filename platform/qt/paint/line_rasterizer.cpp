// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/line_rasterizer.h"

#include <QLineF>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "paint/pixel_blend.h"

namespace velto::qt {

namespace {

// The rasteriser's sub-pixel precision: 1/256 of a pixel.
constexpr long kOnePixel = 256;
constexpr long Trunc(long x) {
    return x >> 8;
}
constexpr long Fract(long x) {
    return x & (kOnePixel - 1);
}
// From the outline's 1/64 pixel to the rasteriser's 1/256.
constexpr long Upscale(long x) {
    return x * 4;
}

// The handle length of a cubic quarter circle of radius 1, as Qt's stroker has it.
constexpr double kKappa = 0.5522847498;
// How far the flattened half-circles may stray, at a scale of 1.
constexpr double kCurveThreshold = 0.25;

// The quotient and a remainder that is never negative.
void DivMod(long dividend, long divisor, long& quotient, long& remainder) {
    quotient = dividend / divisor;
    remainder = dividend % divisor;
    if (remainder < 0) {
        --quotient;
        remainder += divisor;
    }
}

// The first step of a walk from cell to cell along one axis, from fraction (of its first
// cell) with along to go and across to go on the other: what is divided by along for how
// far across the walk leaves that cell, the edge it leaves by, and its step. along is made
// positive.
struct Step {
    long product;
    long first;
    long incr;
};
Step FirstStep(long& along, long fraction, long across) {
    if (along > 0) return {(kOnePixel - fraction) * across, kOnePixel, 1};
    along = -along;
    return {fraction * across, 0, -1};
}

// The whole cells a walk moves across in each step along, when one step is dividend /
// divisor of them: the remainder is carried from step to step, so that none is lost.
class Steps {
public:
    Steps(long dividend, long divisor, long carried) : m_divisor(divisor), m_carried(carried) {
        DivMod(dividend, divisor, m_lift, m_remainder);
    }
    long next() {
        long delta = m_lift;
        m_carried += m_remainder;
        if (m_carried >= m_divisor) {
            m_carried -= m_divisor;
            ++delta;
        }
        return delta;
    }

private:
    long m_divisor;
    long m_carried;
    long m_lift = 0;
    long m_remainder = 0;
};

struct Cubic {
    QPointF p1, p2, p3, p4;
};

// Halves at t = 1/2, the first half first.
std::pair<Cubic, Cubic> Split(const Cubic& b) {
    const auto mid = [](QPointF u, QPointF v) { return (u + v) * .5; };
    const QPointF m12 = mid(b.p1, b.p2);
    const QPointF m23 = mid(b.p2, b.p3);
    const QPointF m34 = mid(b.p3, b.p4);
    const QPointF m123 = mid(m12, m23);
    const QPointF m234 = mid(m23, m34);
    const QPointF m = mid(m123, m234);
    return {{b.p1, m12, m123, m}, {m, m234, m34, b.p4}};
}

// A row's cells left to right. A row holds a few cells of each side, each side's in order; a
// level line's rows hold many.
template <typename Cell>
void SortByX(Cell* first, Cell* last) {
    if (last - first > 16) {
        std::sort(first, last, [](const Cell& a, const Cell& b) { return a.x < b.x; });
        return;
    }
    for (Cell* c = first + 1; c < last; ++c) {
        const Cell cell = *c;
        Cell* to = c;
        for (; to > first && to[-1].x > cell.x; --to) *to = to[-1];
        *to = cell;
    }
}

// A row's runs of pixels at one coverage, from the area its cells (left to right) hold, as
// the winding rule gives it: each is given to run(from, to, coverage) unless its coverage is
// 0. count is the row's width.
template <typename Cell, typename Run>
void ForEachRun(const Cell* cell, const Cell* end, long count, Run&& run) {
    const auto add = [&run](long from, long to, long area) {
        int coverage = static_cast<int>(area >> 9);
        if (coverage < 0) coverage = -coverage;
        if (coverage >= 256) coverage = 255;
        if (coverage != 0) run(from, to, static_cast<std::uint32_t>(coverage));
    };
    long cover = 0;
    long x = 0;
    while (cell != end) {
        // The records of one cell, summed.
        const long cellX = cell->x;
        if (cellX > x && cover != 0) add(x, cellX, cover * (kOnePixel * 2));
        long cellArea = cell->area;
        cover += cell->cover;
        for (++cell; cell != end && cell->x == cellX; ++cell) {
            cellArea += cell->area;
            cover += cell->cover;
        }
        const long area = cover * (kOnePixel * 2) - cellArea;
        if (area != 0) add(cellX, cellX + 1, area);
        x = cellX + 1;
    }
    if (count > x && cover != 0) add(x, count, cover * (kOnePixel * 2));
}

// An opaque colour laid over pixels from to to at one coverage, as BlendOpaque lays it;
// whole pixels without a test each.
void BlendRun(std::uint32_t* from, std::uint32_t* to, std::uint32_t color, std::uint32_t coverage) {
    if (coverage == 255) {
        std::fill(from, to, color);
        return;
    }
    for (; from < to; ++from) *from = BlendOpaque(*from, color, coverage);
}

}  // namespace

bool LineRasterizer::draw(const DisplayItem& item, const MaskTarget& target,
                          const QRegion& region) {
    if (item.kind == DisplayItem::Kind::Fill || item.kind == DisplayItem::Kind::Icon) return false;
    if (!(item.width > 1.0) || !target.area.contains(item.bounds)) return false;
    // Qt strokes a dot as a line a 63rd of a pixel long to the right.
    const QPointF b =
        item.kind == DisplayItem::Kind::Dot ? QPointF(item.a.x() + 1 / 63., item.a.y()) : item.b;
    // A line of no length, which the stroker leaves out.
    if (item.a == b) return false;
    QTransform toImage;
    toImage.translate(-target.area.left(), -target.area.top());
    outline(item.a, b, item.width, toImage);
    rasterize();
    sweep(target, region, OpaquePixel(item.color));
    return true;
}

// The outline of a line stroked with a round-capped pen, point for point as Qt's stroker
// makes it: the left side from a to b, the half-circle around b, the right side back, the
// half-circle around a; then flattened as the raster engine flattens it and mapped to the
// image at 1/64 pixel.
void LineRasterizer::outline(QPointF a, QPointF b, double width, const QTransform& toImage) {
    const double offset = width / 2;
    m_user.clear();

    QLineF forward(a, b);
    QLineF normal = forward.normalVector();
    normal.setLength(offset);
    forward.translate(normal.dx(), normal.dy());
    m_back1 = forward.p1();
    m_user.push_back(forward.p1());
    emitLine(forward.p2());

    QLineF back(b, a);
    normal = back.normalVector();
    normal.setLength(offset);
    back.translate(normal.dx(), normal.dy());
    roundCap(b, back, offset);
    emitLine(back.p2());
    roundCap(a, forward, offset);

    m_points.clear();
    for (const QPointF& p : m_user) {
        const QPointF mapped = toImage.map(p);
        m_points.push_back(qRound(mapped.x() * 64));
        m_points.push_back(qRound(mapped.y() * 64));
    }
}

void LineRasterizer::roundCap(QPointF focal, const QLineF& next, double offset) {
    // The ends already meet: nothing to join.
    if (qFuzzyCompare(m_back1.x(), next.x1()) && qFuzzyCompare(m_back1.y(), next.y1())) return;
    const QLineF previous(m_back2, m_back1);
    QLineF l1 = previous;
    const double dot =
        QPointF::dotProduct(QPointF(previous.dx(), previous.dy()), QPointF(next.dx(), next.dy()));
    if (dot > 0) {
        l1 = QLineF(previous.p2(), previous.p1());
    } else {
        l1.translate(l1.dx(), l1.dy());
    }
    l1.setLength(kKappa * offset);
    QLineF l2(focal, previous.p2());
    l2.translate(-l2.dy(), l2.dx());
    l2.setLength(kKappa * offset);
    emitCubic(l1.p2(), l2.p2(), l2.p1());
    l2 = QLineF(l2.x1(), l2.y1(), l2.x1() - l2.dx(), l2.y1() - l2.dy());
    l1.translate(next.x1() - l1.x1(), next.y1() - l1.y1());
    emitCubic(l2.p2(), l1.p2(), l1.p1());
}

void LineRasterizer::emitLine(QPointF to) {
    m_back2 = m_back1;
    m_back1 = to;
    m_user.push_back(to);
}

void LineRasterizer::emitCubic(QPointF c1, QPointF c2, QPointF to) {
    if (c2 == to) {
        m_back2 = c1 == to ? m_back1 : c1;
    } else {
        m_back2 = c2;
    }
    m_back1 = to;
    flattenCubic(m_user.back(), c1, c2, to);
}

// Splits in halves until both handles lie close enough to the chord, nine times at most,
// and keeps each piece's end.
void LineRasterizer::flattenCubic(QPointF p1, QPointF p2, QPointF p3, QPointF p4) {
    Cubic stack[10];
    int levels[10];
    stack[0] = {p1, p2, p3, p4};
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        Cubic& b = stack[top];
        const double y4y1 = b.p4.y() - b.p1.y();
        const double x4x1 = b.p4.x() - b.p1.x();
        double l = std::abs(x4x1) + std::abs(y4y1);
        double d;
        if (l > 1.) {
            d = std::abs((x4x1) * (b.p1.y() - b.p2.y()) - (y4y1) * (b.p1.x() - b.p2.x())) +
                std::abs((x4x1) * (b.p1.y() - b.p3.y()) - (y4y1) * (b.p1.x() - b.p3.x()));
        } else {
            d = std::abs(b.p1.x() - b.p2.x()) + std::abs(b.p1.y() - b.p2.y()) +
                std::abs(b.p1.x() - b.p3.x()) + std::abs(b.p1.y() - b.p3.y());
            l = 1.;
        }
        if (d < kCurveThreshold * l || levels[top] == 0) {
            m_user.push_back(b.p4);
            --top;
        } else {
            const auto [first, second] = Split(b);
            stack[top] = second;
            stack[top + 1] = first;
            levels[top + 1] = --levels[top];
            ++top;
        }
    }
}

// The outline's cells: each pixel cell the outline crosses gets the signed area it covers
// and the height it crosses, at 1/256 pixel.
void LineRasterizer::rasterize() {
    long minX = m_points[0], maxX = m_points[0], minY = m_points[1], maxY = m_points[1];
    for (std::size_t i = 2; i < m_points.size(); i += 2) {
        minX = std::min(minX, m_points[i]);
        maxX = std::max(maxX, m_points[i]);
        minY = std::min(minY, m_points[i + 1]);
        maxY = std::max(maxY, m_points[i + 1]);
    }
    m_minEx = minX >> 6;
    m_minEy = minY >> 6;
    m_maxEx = (maxX + 63) >> 6;
    m_maxEy = (maxY + 63) >> 6;
    m_countEx = m_maxEx - m_minEx;
    m_countEy = m_maxEy - m_minEy;
    m_rows.assign(static_cast<std::size_t>(m_countEy), 0);
    m_cellCount = 0;
    m_invalid = true;

    moveTo(m_points[0], m_points[1]);
    for (std::size_t i = 2; i < m_points.size(); i += 2) {
        renderLine(Upscale(m_points[i]), Upscale(m_points[i + 1]));
    }
    renderLine(Upscale(m_points[0]), Upscale(m_points[1]));
    if (!m_invalid) recordCell();
    sortCells();
}

// The cells row after row: a counting sort on the row.
void LineRasterizer::sortCells() {
    std::uint32_t end = 0;
    for (std::uint32_t& row : m_rows) {
        end += row;
        row = end - row;  // the row's start, then its end once its cells are in
    }
    if (m_byRow.size() < m_cellCount) m_byRow.resize(m_cellCount);
    for (std::size_t i = 0; i < m_cellCount; ++i) {
        m_byRow[m_rows[static_cast<std::size_t>(m_cellRows[i])]++] = m_cells[i];
    }
}

void LineRasterizer::moveTo(long x, long y) {
    if (!m_invalid) recordCell();
    x = Upscale(x);
    y = Upscale(y);
    const long ex = Trunc(x);
    const long ey = Trunc(y);
    m_area = 0;
    m_cover = 0;
    m_ex = ex - m_minEx;
    m_ey = ey - m_minEy;
    m_invalid = false;
    setCell(ex, ey);
    m_x = x;
    m_y = y;
}

inline void LineRasterizer::recordCell() {
    if ((m_area | m_cover) == 0) return;
    // Grown, never shrunk: after the first strokes, recording allocates nothing.
    if (m_cellCount == m_cells.size()) {
        m_cells.resize(m_cells.size() * 2 + 16);
        m_cellRows.resize(m_cells.size());
    }
    // A cell right of the box makes the state invalid, so x lies in 0 to m_countEx - 1.
    m_cells[m_cellCount] = {m_area, static_cast<int>(m_ex), static_cast<int>(m_cover)};
    m_cellRows[m_cellCount] = static_cast<int>(m_ey);
    ++m_cellCount;
    ++m_rows[static_cast<std::size_t>(m_ey)];
}

// The box is the outline's own, so no cell lies left of it, nor further right than just past it.
inline void LineRasterizer::setCell(long ex, long ey) {
    ex -= m_minEx;
    ey -= m_minEy;
    if (ex != m_ex || ey != m_ey) {
        if (!m_invalid) recordCell();
        m_area = 0;
        m_cover = 0;
        m_ex = ex;
        m_ey = ey;
    }
    m_invalid =
        static_cast<unsigned long>(ey) >= static_cast<unsigned long>(m_countEy) || ex >= m_countEx;
}

// One scanline's part of a line, from (x1, y1) to (x2, y2) within row ey, y at 1/256 of
// the row. Inlined: a slanted side calls it for each row, and the call cost as much as a
// row's cells.
[[gnu::always_inline]] inline void LineRasterizer::renderScanline(long ey, long x1, long y1,
                                                                  long x2, long y2) {
    long ex1 = Trunc(x1);
    const long ex2 = Trunc(x2);
    if (y1 == y2) {
        setCell(ex2, ey);
        return;
    }
    long fx1 = Fract(x1);
    const long fx2 = Fract(x2);
    if (ex1 != ex2) {
        long dx = x2 - x1;
        const long dy = y2 - y1;
        const auto [p, first, incr] = FirstStep(dx, fx1, dy);
        long delta, mod;
        DivMod(p, dx, delta, mod);
        m_area += (fx1 + first) * delta;
        m_cover += delta;
        y1 += delta;
        ex1 += incr;
        setCell(ex1, ey);
        if (ex1 != ex2) {
            Steps steps(kOnePixel * dy, dx, mod);
            do {
                delta = steps.next();
                m_area += kOnePixel * delta;
                m_cover += delta;
                y1 += delta;
                ex1 += incr;
                setCell(ex1, ey);
            } while (ex1 != ex2);
        }
        fx1 = kOnePixel - first;
    }
    const long dy = y2 - y1;
    m_area += (fx1 + fx2) * dy;
    m_cover += dy;
}

void LineRasterizer::renderLine(long toX, long toY) {
    long ey1 = Trunc(m_y);
    const long ey2 = Trunc(toY);
    // Wholly above or below the rows kept.
    if ((ey1 >= m_maxEy && ey2 >= m_maxEy) || (ey1 < m_minEy && ey2 < m_minEy)) {
        m_x = toX;
        m_y = toY;
        return;
    }
    const long fy1 = Fract(m_y);
    const long fy2 = Fract(toY);
    if (ey1 == ey2) {
        renderScanline(ey1, m_x, fy1, toX, fy2);
    } else if (const long dx = toX - m_x; dx == 0) {
        // Upright: one cell a row.
        const long ex = Trunc(m_x);
        const long twoFx = Fract(m_x) << 1;
        const long dy = toY - m_y;
        const long first = dy > 0 ? kOnePixel : 0;
        long delta = first - fy1;
        m_area += twoFx * delta;
        m_cover += delta;
        delta = first + first - kOnePixel;
        const long area = twoFx * delta;
        const long maxEy1 = m_countEy + m_minEy;
        if (dy < 0) {
            if (ey1 > maxEy1) {
                ey1 = maxEy1 > ey2 ? maxEy1 : ey2;
            } else {
                --ey1;
            }
            setCell(ex, ey1);
            while (ey1 > ey2 && ey1 >= m_minEy) {
                m_area += area;
                m_cover += delta;
                --ey1;
                setCell(ex, ey1);
            }
        } else {
            if (ey1 < m_minEy) {
                ey1 = m_minEy < ey2 ? m_minEy : ey2;
            } else {
                ++ey1;
            }
            setCell(ex, ey1);
            while (ey1 < ey2 && ey1 < maxEy1) {
                m_area += area;
                m_cover += delta;
                ++ey1;
                setCell(ex, ey1);
            }
        }
        if (ey1 != ey2) {
            ey1 = ey2;
            setCell(ex, ey1);
        }
        delta = fy2 - kOnePixel + first;
        m_area += twoFx * delta;
        m_cover += delta;
    } else {
        long dy = toY - m_y;
        const auto [p, first, incr] = FirstStep(dy, fy1, dx);
        long delta, mod;
        DivMod(p, dy, delta, mod);
        long x = m_x + delta;
        renderScanline(ey1, m_x, fy1, x, first);
        ey1 += incr;
        setCell(Trunc(x), ey1);
        if (ey1 != ey2) {
            Steps steps(kOnePixel * dx, dy, mod);
            do {
                delta = steps.next();
                const long x2 = x + delta;
                renderScanline(ey1, x, kOnePixel - first, x2, first);
                x = x2;
                ey1 += incr;
                setCell(Trunc(x), ey1);
            } while (ey1 != ey2);
        }
        renderScanline(ey1, x, kOnePixel - first, toX, fy2);
    }
    m_x = toX;
    m_y = toY;
}

// Row by row, the coverage of each cell and of the runs between them, as the winding rule
// gives it, blended into the image where the region lies.
void LineRasterizer::sweep(const MaskTarget& target, const QRegion& region, std::uint32_t color) {
    // The window's x of the row's first pixel.
    const long left = m_minEx + target.area.left();
    // Each cell gives a run at most, and so does the gap before it and the row's end.
    if (m_runs.size() < 2 * m_cellCount + 1) m_runs.resize(2 * m_cellCount + 1);
    // The region's rectangles come in bands of rows, each band left to right.
    const QRect* band = region.begin();
    const QRect* const end = region.end();
    const QRect* bandEnd = band;
    std::size_t start = 0;
    for (long row = 0; row < m_countEy; ++row) {
        Cell* const rowCells = m_byRow.data() + start;
        Cell* const cellsEnd = m_byRow.data() + m_rows[static_cast<std::size_t>(row)];
        start = m_rows[static_cast<std::size_t>(row)];
        if (rowCells == cellsEnd) continue;
        const int y = static_cast<int>(row + m_minEy);  // in the image
        const int windowY = y + target.area.top();
        if (band == bandEnd || band->bottom() < windowY) {
            band = bandEnd;
            while (band != end && band->bottom() < windowY) ++band;
            bandEnd = band;
            while (bandEnd != end && bandEnd->top() == band->top()) ++bandEnd;
        }
        if (band == end || band->top() > windowY) continue;
        SortByX(rowCells, cellsEnd);
        auto* pixels =
            reinterpret_cast<std::uint32_t*>(target.bits + y * target.bytesPerLine) + m_minEx;
        // The first of the band's rectangles that reaches the row's first cell.
        const QRect* r = std::lower_bound(
            band, bandEnd, rowCells->x,
            [&](const QRect& rect, long at) { return rect.right() + 1 - left <= at; });
        if (r == bandEnd) continue;
        if (r + 1 == bandEnd || (r + 1)->left() - left >= m_countEx) {
            // The only rectangle the row meets: its runs blended as they come.
            const long rectLeft = r->left() - left;
            const long rectRight = r->right() + 1 - left;
            ForEachRun(rowCells, cellsEnd, m_countEx,
                       [&](long from, long to, std::uint32_t coverage) {
                           from = std::max(from, rectLeft);
                           to = std::min(to, rectRight);
                           if (from < to) BlendRun(pixels + from, pixels + to, color, coverage);
                       });
            continue;
        }
        // Else the runs gathered, then blended where they meet the rectangles.
        Run* const runs = m_runs.data();
        Run* out = runs;
        ForEachRun(rowCells, cellsEnd, m_countEx,
                   [&out](long from, long to, std::uint32_t coverage) {
                       *out++ = {from, to, coverage};
                   });
        const Run* run = runs;
        for (; r != bandEnd && run != out; ++r) {
            const long rectLeft = r->left() - left;
            const long rectRight = r->right() + 1 - left;
            for (; run != out && run->from < rectRight; ++run) {
                if (run->to <= rectLeft) continue;  // between rectangles
                const long from = std::max(run->from, rectLeft);
                const long to = std::min(run->to, rectRight);
                BlendRun(pixels + from, pixels + to, color, run->coverage);
                // On into the next rectangle.
                if (run->to > rectRight) break;
            }
        }
    }
}

}  // namespace velto::qt
