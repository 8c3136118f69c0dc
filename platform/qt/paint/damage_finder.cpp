// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/damage_finder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace velto::qt {

QRegion DamageFinder::damage(const DisplayList& beforeList, const DisplayList& afterList,
                             QSize client, qreal ratio) {
    const std::vector<DisplayItem>& before = beforeList.items();
    const std::vector<DisplayItem>& after = afterList.items();

    // The common ends first: a standing picture is all of it, a moving one keeps its tail.
    std::size_t first = 0;
    while (first < before.size() && first < after.size() &&
           before[first].sameDrawing(after[first])) {
        ++first;
    }
    std::size_t endBefore = before.size();
    std::size_t endAfter = after.size();
    while (endBefore > first && endAfter > first &&
           before[endBefore - 1].sameDrawing(after[endAfter - 1])) {
        --endBefore;
        --endAfter;
    }
    const std::size_t n = endBefore - first;
    const std::size_t m = endAfter - first;
    if ((n == 0 && m == 0) || client.isEmpty()) return {};

    // Whole device pixels fill whole tiles at a whole ratio, and a pixel the outline meets
    // lies in a tile the outline meets; otherwise a device pixel can straddle a tile's edge
    // and reach its diagonal beyond the outline. Either way a little more for the outline's
    // points rounded to 1/64 of a pixel and its round ends' curves.
    const bool wholePixels = ratio >= 1 && ratio == std::floor(ratio);
    const double edge =
        kOutlineTolerance + (wholePixels ? 0.0 : std::sqrt(2.0) / std::max(ratio, 0.1));

    m_columns = (client.width() + kTile - 1) / kTile;
    m_rows = (client.height() + kTile - 1) / kTile;
    m_tiles.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    m_firstMarkedRow = m_rows;
    m_lastMarkedRow = -1;

    const std::size_t cells = (n + 1) * (m + 1);
    if (cells > kMaxTableCells || std::max(n, m) >= std::numeric_limits<std::uint16_t>::max()) {
        for (std::size_t i = first; i < endBefore; ++i) mark(before[i], edge);
        for (std::size_t j = first; j < endAfter; ++j) mark(after[j], edge);
        return region();
    }
    // table(i, j): the longest common subsequence of before[first + i ..] and
    // after[first + j ..], filled from the ends.
    m_table.resize(cells);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& {
        return m_table[i * (m + 1) + j];
    };
    // Only row n and column m (an empty remainder) are read before the loop writes them.
    std::fill(m_table.end() - static_cast<std::ptrdiff_t>(m + 1), m_table.end(), 0);
    for (std::size_t r = 0; r < n; ++r) at(r, m) = 0;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = before[first + i].sameDrawing(after[first + j])
                           ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                           : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (before[first + i].sameDrawing(after[first + j])) {
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            mark(before[first + i++], edge);
        } else {
            mark(after[first + j++], edge);
        }
    }
    for (; i < n; ++i) mark(before[first + i], edge);
    for (; j < m; ++j) mark(after[first + j], edge);
    return region();
}

void DamageFinder::markTiles(int row, int fromColumn, int toColumn) {
    if (row < 0 || row >= m_rows) return;
    const int from = std::max(0, fromColumn);
    const int to = std::min(m_columns - 1, toColumn);
    if (from > to) return;
    unsigned char* tiles = m_tiles.data() + static_cast<std::size_t>(row) * m_columns;
    for (int column = from; column <= to; ++column) tiles[column] = 1;
    m_firstMarkedRow = std::min(m_firstMarkedRow, row);
    m_lastMarkedRow = std::max(m_lastMarkedRow, row);
}

namespace {

double SquaredDistance(QPointF p, QPointF q) {
    const double dx = p.x() - q.x();
    const double dy = p.y() - q.y();
    return dx * dx + dy * dy;
}

// The nearest point of the segment a–b to p.
QPointF Nearest(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    if (length2 == 0) return a;
    const double t = std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0);
    return a + t * d;
}

// The nearest point of the rectangle to p.
QPointF Nearest(QPointF p, const QRectF& r) {
    return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

// Whether the segment a–b crosses the rectangle, one of its ends inside it or not.
bool Crosses(QPointF a, QPointF b, const QRectF& r) {
    // Liang–Barsky: the part of the segment within each pair of sides.
    double t0 = 0;
    double t1 = 1;
    const auto within = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        return t0 <= t1;
    };
    const QPointF d = b - a;
    return within(-d.x(), a.x() - r.left()) && within(d.x(), r.right() - a.x()) &&
           within(-d.y(), a.y() - r.top()) && within(d.y(), r.bottom() - a.y());
}

// Whether some point of the rectangle lies within reach of the segment a–b: where the two
// do not cross, the nearest pair has an end of the segment or a corner of the rectangle.
bool WithinReach(QPointF a, QPointF b, const QRectF& r, double reach) {
    const double reach2 = reach * reach;
    if (SquaredDistance(a, Nearest(a, r)) <= reach2 ||
        SquaredDistance(b, Nearest(b, r)) <= reach2) {
        return true;
    }
    for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        if (SquaredDistance(corner, Nearest(corner, a, b)) <= reach2) return true;
    }
    return Crosses(a, b, r);
}

}  // namespace

void DamageFinder::mark(const DisplayItem& item, double edge) {
    const QRect& bounds = item.bounds;
    // Integer division truncates toward zero: an item just above or left of the window would
    // otherwise mark row or column 0.
    if (bounds.isEmpty() || bounds.bottom() < 0 || bounds.right() < 0) return;
    const int firstRow = std::max(0, bounds.top() / kTile);
    const int lastRow = std::min(m_rows - 1, bounds.bottom() / kTile);
    if (item.kind != DisplayItem::Kind::Line && item.kind != DisplayItem::Kind::Dot) {
        for (int row = firstRow; row <= lastRow; ++row) {
            markTiles(row, bounds.left() / kTile, bounds.right() / kTile);
        }
        return;
    }
    // A pixel the stroke touches meets the stroke's round-ended outline, half its width from
    // the line: its tile lies within that reach of the line. The outline is convex, so what
    // it meets of a row of tiles is one run of them.
    const double reach = item.width / 2 + edge;
    const QPointF a = item.a;
    const QPointF b = item.b;
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const bool slanted = std::abs(d.y()) > 1e-9;
    // Along a row, the band within reach of a slanted line is this wide either side of it.
    const double across = slanted ? reach * std::sqrt(length2) / std::abs(d.y()) : 0;
    // Whether the outline's side passes through p: p is on the band's edge, across from the
    // line between its ends rather than beside a round end.
    const auto onSide = [&](QPointF p) {
        const double t = QPointF::dotProduct(p - a, d);
        return t >= 0 && t <= length2;
    };
    const auto tile = [](int column, int row) {
        return QRectF(column * kTile, row * kTile, kTile, kTile);
    };
    for (int row = firstRow; row <= lastRow; ++row) {
        // The line's box grown by the reach, and for a slanted line the band along it: where
        // the band's edge at the row's top or bottom is the outline's side, that end of the
        // run is exact; by a round end, the tiles there that the outline passes by are left.
        double left = std::min(a.x(), b.x()) - reach;
        double right = std::max(a.x(), b.x()) + reach;
        bool leftExact = false;
        bool rightExact = false;
        if (slanted) {
            const double top = row * kTile;
            const double bottom = top + kTile;
            const QPointF atTop(a.x() + (top - a.y()) * d.x() / d.y(), top);
            const QPointF atBottom(a.x() + (bottom - a.y()) * d.x() / d.y(), bottom);
            const QPointF& west = atTop.x() < atBottom.x() ? atTop : atBottom;
            const QPointF& east = atTop.x() < atBottom.x() ? atBottom : atTop;
            const QPointF westmost(west.x() - across, west.y());
            const QPointF eastmost(east.x() + across, east.y());
            if (westmost.x() >= left) {
                left = westmost.x();
                leftExact = onSide(westmost);
            }
            if (eastmost.x() <= right) {
                right = eastmost.x();
                rightExact = onSide(eastmost);
            }
        }
        if (right < 0 || left > right) continue;
        int from = std::max(0, static_cast<int>(std::floor(left)) / kTile);
        int to = std::min(m_columns - 1, static_cast<int>(std::floor(right)) / kTile);
        if (!leftExact) {
            while (from <= to && !WithinReach(a, b, tile(from, row), reach)) ++from;
        }
        if (!rightExact) {
            while (to > from && !WithinReach(a, b, tile(to, row), reach)) --to;
        }
        markTiles(row, from, to);
    }
}

QRegion DamageFinder::region() {
    // Rows of tiles as bands of rectangles, rows with the same runs merged into one band:
    // the sorted, disjoint form a region is made of, so no rectangle needs uniting.
    m_rects.clear();
    std::size_t bandStart = 0;
    std::size_t bandEnd = 0;
    for (int row = m_firstMarkedRow; row <= m_lastMarkedRow; ++row) {
        const unsigned char* tiles = m_tiles.data() + static_cast<std::size_t>(row) * m_columns;
        const std::size_t rowStart = m_rects.size();
        for (int column = 0; column < m_columns;) {
            if (tiles[column] == 0) {
                ++column;
                continue;
            }
            const int from = column;
            while (column < m_columns && tiles[column] != 0) ++column;
            m_rects.emplace_back(from * kTile, row * kTile, (column - from) * kTile, kTile);
        }
        const std::size_t rowCount = m_rects.size() - rowStart;
        const bool continuesBand =
            rowCount > 0 && rowCount == bandEnd - bandStart &&
            m_rects[bandStart].bottom() + 1 == row * kTile &&
            std::equal(m_rects.begin() + static_cast<std::ptrdiff_t>(rowStart), m_rects.end(),
                       m_rects.begin() + static_cast<std::ptrdiff_t>(bandStart),
                       [](const QRect& r, const QRect& band) {
                           return r.left() == band.left() && r.width() == band.width();
                       });
        if (continuesBand) {
            for (std::size_t k = bandStart; k < bandEnd; ++k)
                m_rects[k].setBottom(m_rects[k].bottom() + kTile);
            m_rects.resize(rowStart);
        } else if (rowCount > 0) {
            bandStart = rowStart;
            bandEnd = m_rects.size();
        }
    }
    QRegion result;
    if (!m_rects.empty()) result.setRects(m_rects.data(), static_cast<int>(m_rects.size()));
    return result;
}

}  // namespace velto::qt
