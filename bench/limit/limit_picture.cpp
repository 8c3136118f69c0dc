// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/limit/limit_picture.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/linkage_params.h"
#include "render/drawing_area.h"

namespace {

// Draws the linkage in software as a list of round-ended strokes in device pixels, a dot being a
// stroke of zero length. Show paints every tile and leaves its strokes in m_shown; Move needs that
// list, so Show must come first. Move builds the new pose's strokes, marks the tiles under each
// stroke that changed, at its old and its new place, and repaints just those. A tile is computed
// afresh from all strokes near it, so nothing has to be erased.
constexpr double kPixelsPerLogical = 96.0 / 254.0;  // 0.1 mm at 96 dpi
constexpr int kLinkPenWidth = 7;
constexpr int kJointPenWidth = 30;
constexpr int kCouplerPointPenWidth = 50;
// What velto's damage adds around a stroke's outline for its rounding.
constexpr double kFringe = 1.0 / 16;
// Fusion's window colour, velto's background.
constexpr std::uint32_t kBackground = 0xefefef;

// A pen is at least one pixel wide: 7 units are 2.65 pixels, so the half width is 1.32, while a
// pen of 1 unit would be raised to a half width of 0.5.
double HalfWidth(int logicalWidth) {
    return std::max(1.0, logicalWidth * kPixelsPerLogical) / 2;
}

// The coverage of the pixel whose centre is (x, y) by a round-ended stroke of half width r
// along a–b: one inside r - 0.5 of its middle line, none beyond r + 0.5.
double Coverage(double x, double y, double ax, double ay, double bx, double by, double r) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // t is where the pixel centre projects onto the stroke, 0 at a and 1 at b. Clamping it
    // measures from the nearer end beyond the stroke, which makes the ends round; a dot has
    // length2 0 and keeps t at 0, avoiding a division by zero.
    double t = length2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = x - (ax + t * dx);
    const double ey = y - (ay + t * dy);
    // With r = 2, a centre 1.5 away or nearer is covered fully, one 2.25 away gets 0.25 and one
    // 2.5 away gets none.
    return std::clamp(r + 0.5 - std::sqrt(ex * ex + ey * ey), 0.0, 1.0);
}

struct Segment {
    double ax, ay, bx, by;
};

// The distance from the segment to the rectangle from (left, top) to (right, bottom), to
// within a tenth of a pixel where they cross.
double Distance(const Segment& s, double left, double top, double right, double bottom) {
    const auto toLine = [&](double x, double y) {
        const double dx = s.bx - s.ax;
        const double dy = s.by - s.ay;
        const double length2 = dx * dx + dy * dy;
        const double t =
            length2 > 0 ? std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / length2, 0.0, 1.0) : 0;
        return std::hypot(x - (s.ax + t * dx), y - (s.ay + t * dy));
    };
    // The distance is 0 for a point inside the box or on its edge.
    const auto toBox = [&](double x, double y) {
        return std::hypot(x - std::clamp(x, left, right), y - std::clamp(y, top, bottom));
    };
    // Where they cross, some sample of the line lies within half a sample of the box.
    const double length = std::hypot(s.bx - s.ax, s.by - s.ay);
    // Samples lie less than 0.2 pixels apart: a length of 10 gives 51 steps.
    const int samples = 1 + static_cast<int>(length / 0.2);
    // When the segment and the box are apart, the shortest distance starts at an end of the
    // segment or a corner of the box, so these six values already give it exactly. The sampling
    // below matters only for a segment that crosses the box with both ends outside.
    double nearest = std::min({toBox(s.ax, s.ay), toBox(s.bx, s.by), toLine(left, top),
                               toLine(right, top), toLine(left, bottom), toLine(right, bottom)});
    for (int i = 1; i < samples && nearest > 0; ++i) {
        const double t = static_cast<double>(i) / samples;
        nearest = std::min(nearest, toBox(s.ax + (s.bx - s.ax) * t, s.ay + (s.by - s.ay) * t));
    }
    return nearest;
}

}  // namespace

// The tile counts round up so that a partial tile at the right or bottom is kept: 419 rows of
// pixels make 53 rows of tiles, the last 3 pixels high. The pixels stay the caller's and must
// outlive this object.
LimitPicture::LimitPicture(std::uint32_t* pixels, int width, int height)
    : m_pixels(pixels),
      m_width(width),
      m_height(height),
      m_area(DrawingArea(PixelRect{0, 0, width, height})),
      m_columns((width + kTile - 1) / kTile),
      m_rows((height + kTile - 1) / kTile),
      m_tiles(static_cast<std::size_t>(m_columns) * m_rows) {
    // A pose gives 26 strokes, so 32 places are enough, and there can be no more runs than tiles;
    // later calls therefore never make these vectors grow.
    m_shown.reserve(32);
    m_next.reserve(32);
    m_runs.reserve(m_tiles.size());
}

void LimitPicture::Strokes(const LinkageState& pose, std::vector<Stroke>& out) const {
    out.clear();
    const double baseline = m_area.bottom;
    const auto device = [&](Point p, double& x, double& y) {
        const auto logical = [](float v) {
            // Truncation puts the ends on whole 0.1 mm steps, so a part that moves less than a
            // step can give an identical stroke, which Move then skips. A coordinate of 0 becomes
            // 375, or 142.23 pixels from the left.
            return static_cast<int>((static_cast<double>(v) + 25.0) * 15.0);
        };
        // Strokes run through pixel centres.
        x = logical(p.x) * kPixelsPerLogical + 0.5;
        y = baseline - logical(p.y) * kPixelsPerLogical + 0.5;
    };
    const auto polyline = [&](double r, std::initializer_list<Point> points) {
        const Point* p = points.begin();
        // Each pair of neighbouring points becomes its own stroke. The same point given twice
        // makes a dot.
        for (const Point* q = p + 1; q != points.end(); ++p, ++q) {
            Stroke s{0, 0, 0, 0, r};
            device(*p, s.ax, s.ay);
            device(*q, s.bx, s.by);
            out.push_back(s);
        }
    };
    // side is +1 or -1 and turns the support up or down from s; reach is how far its two legs
    // extend.
    const auto support = [&](double r, Point s, float side, float reach) {
        const auto at = [s](float dx, float dy) { return Point{s.x + dx, s.y + dy}; };
        polyline(r, {s, at(1, 2 * side)});
        polyline(
            r, {at(-10, reach * side), at(-10, 2 * side), at(10, 2 * side), at(10, reach * side)});
        polyline(r, {at(-1, 2 * side), s});
    };
    const double link = HalfWidth(kLinkPenWidth);
    const Point o = pose.crankPivot;
    const Point q = kLinkageParams.rockerPivot;
    const Point t = kLinkageParams.followerPivot;
    // Every pose must yield the same strokes in the same order, because Move compares the old and
    // new lists index by index.
    polyline(link, {o, pose.crankPin, pose.rockerEnd, q});
    polyline(link, {pose.rockerEnd, pose.couplerPoint});
    polyline(link, {t, pose.followerTip});
    polyline(link, {o, {1, -2}});
    polyline(link, {{-10, -20}, {-10, -2}, {10, -2}, {10, -20}});
    polyline(link, {{-1, -2}, {0, 0}});
    support(link, q, +1, 20);
    support(link, t, -1, 10);
    for (Point p : {pose.crankPin, pose.rockerEnd, o, q, t}) {
        polyline(HalfWidth(kJointPenWidth), {p, p});
    }
    polyline(HalfWidth(kCouplerPointPenWidth), {pose.couplerPoint, pose.couplerPoint});
}

void LimitPicture::Show(const LinkageState& pose) {
    // The margin outside the drawing area gets its colour only here, since PaintTile stays within
    // m_area.
    std::fill(m_pixels, m_pixels + static_cast<std::ptrdiff_t>(m_width) * m_height, kBackground);
    Strokes(pose, m_shown);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) PaintTile(column, row);
    }
}

// Marks add up in m_tiles over several calls; Move clears them before the first.
void LimitPicture::Mark(const Stroke& s) {
    // The tile rows the stroke reaches, in each the columns within reach of the part of the
    // stroke between that row's top and bottom, less those at either end of the run that the
    // stroke's round-ended outline does not meet: velto's damage.
    const double reach = s.halfWidth + kFringe;
    const int firstRow =
        std::max(0, static_cast<int>(std::floor(std::min(s.ay, s.by) - reach)) / kTile);
    const int lastRow =
        std::min(m_rows - 1, static_cast<int>(std::floor(std::max(s.ay, s.by) + reach)) / kTile);
    const double dy = s.by - s.ay;
    // A pixel with any coverage has its centre within halfWidth + 0.5 of the stroke, and that
    // centre lies at least 0.5 inside its tile. The tile itself is then within halfWidth, so this
    // test cannot reject a tile that the stroke colours.
    const auto meets = [&](int column, int row) {
        return Distance({s.ax, s.ay, s.bx, s.by}, column * kTile, row * kTile, (column + 1) * kTile,
                        (row + 1) * kTile) <= reach;
    };
    for (int row = firstRow; row <= lastRow; ++row) {
        double left = std::min(s.ax, s.bx);
        double right = std::max(s.ax, s.bx);
        // A level stroke keeps its whole x range, as dividing by dy would fail.
        if (std::abs(dy) > 1e-9) {
            // t0 and t1 are where the stroke passes the row's top and bottom, widened by reach.
            // For a stroke from (0, 0) to (80, 80) with reach 1.39, row 2 gives x from 14.61 to
            // 25.39, and so columns 1 to 3. A stroke running upwards has t0 above t1, hence the
            // min and max below.
            double t0 = std::clamp((row * kTile - reach - s.ay) / dy, 0.0, 1.0);
            double t1 = std::clamp(((row + 1) * kTile + reach - s.ay) / dy, 0.0, 1.0);
            const double x0 = s.ax + (s.bx - s.ax) * t0;
            const double x1 = s.ax + (s.bx - s.ax) * t1;
            left = std::min(x0, x1);
            right = std::max(x0, x1);
        }
        int from = std::max(0, static_cast<int>(std::floor(left - reach)) / kTile);
        int to = std::min(m_columns - 1, static_cast<int>(std::floor(right + reach)) / kTile);
        while (from <= to && !meets(from, row)) ++from;
        while (to > from && !meets(to, row)) --to;
        // If no tile in the row met the stroke, from has passed to and nothing is marked.
        for (int column = from; column <= to; ++column) m_tiles[row * m_columns + column] = 1;
    }
}

void LimitPicture::PaintTile(int column, int row) {
    const int left = std::max(m_area.left, column * kTile);
    const int top = std::max(m_area.top, row * kTile);
    const int right = std::min(m_area.right, (column + 1) * kTile);
    const int bottom = std::min(m_area.bottom, (row + 1) * kTile);
    // A tile wholly in the margin has nothing to paint.
    if (left >= right || top >= bottom) return;
    // The strokes that can reach this tile.
    const Stroke* near[32];
    int count = 0;
    for (const Stroke& s : m_shown) {
        // Coverage ends at halfWidth + 0.5, so a margin of 1 never drops a stroke that would
        // colour a pixel here.
        const double r = s.halfWidth + 1;
        if (std::max(s.ax, s.bx) + r < left || std::min(s.ax, s.bx) - r > right ||
            std::max(s.ay, s.by) + r < top || std::min(s.ay, s.by) - r > bottom) {
            continue;
        }
        if (count < 32) near[count++] = &s;
    }
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* line = m_pixels + static_cast<std::ptrdiff_t>(y) * m_width;
        for (int x = left; x < right; ++x) {
            double cover = 0;
            for (int k = 0; k < count; ++k) {
                const Stroke& s = *near[k];
                // The largest coverage wins, rather than a sum or a blend, so overlapping strokes
                // do not darken each other's edges and their order does not matter.
                cover = std::max(cover,
                                 Coverage(x + 0.5, y + 0.5, s.ax, s.ay, s.bx, s.by, s.halfWidth));
            }
            // Coverage 0 gives the background 0xefefef back, 0.5 gives level 120, or 0x787878, and
            // 1 gives black.
            const auto level = static_cast<std::uint32_t>(std::lround(0xef * (1 - cover)));
            line[x] = level * 0x010101;
        }
    }
    m_pixelsWritten += (right - left) * (bottom - top);
}

const std::vector<PixelRect>& LimitPicture::Move(const LinkageState& pose) {
    Strokes(pose, m_next);
    std::fill(m_tiles.begin(), m_tiles.end(), 0);
    for (std::size_t i = 0; i < m_next.size(); ++i) {
        // Strokes that stand still compare exactly equal, so the supports mark no tiles.
        if (m_next[i] == m_shown[i]) continue;
        Mark(m_shown[i]);
        Mark(m_next[i]);
    }
    // The swap comes before painting because PaintTile reads m_shown, which must already hold the
    // new pose.
    std::swap(m_shown, m_next);
    m_runs.clear();
    // PaintTile adds to this count, so it starts again for each move.
    m_pixelsWritten = 0;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns;) {
            if (m_tiles[row * m_columns + column] == 0) {
                ++column;
                continue;
            }
            const int from = column;
            for (; column < m_columns && m_tiles[row * m_columns + column] != 0; ++column) {
                PaintTile(column, row);
            }
            // column now stands one past the run: tiles 3 to 5 give 24 to 48 before the cut to the
            // drawing area.
            const PixelRect run{
                std::max(m_area.left, from * kTile), std::max(m_area.top, row * kTile),
                std::min(m_area.right, column * kTile), std::min(m_area.bottom, (row + 1) * kTile)};
            // Marked tiles can lie entirely in the margin, where the cut leaves an empty rectangle
            // that must not be reported.
            if (run.left < run.right && run.top < run.bottom) m_runs.push_back(run);
        }
    }
    return m_runs;
}
