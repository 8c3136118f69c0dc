// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// LimitPicture: the least a tick must do to velto's picture, as pixels in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "model/linkage_state.h"

/// A pixel rectangle, right and bottom exclusive.
struct PixelRect {
    int left, top, right, bottom;
};

/// Velto's picture of a pose in a 32-bit XRGB image of the whole client area: the same strokes
/// at the same places and widths (0.1 mm units at 96 dpi, y up from the drawing area's bottom,
/// round ends), each pixel's coverage the distance from its centre to the stroke's middle line.
/// Show() draws a pose from nothing; Move() redraws only the 8 × 8 tiles that the strokes
/// which moved touch, before or after (as velto's damage finds them), and lists those tiles.
/// Allocates nothing once constructed.
class LimitPicture {
public:
    /// An image of width × height pixels at pixels (width × 4 bytes a row), its drawing area
    /// inset from the client as velto's is.
    LimitPicture(std::uint32_t* pixels, int width, int height);

    /// Paints the whole client: background, then the pose.
    void Show(const LinkageState& pose);
    /// Repaints what changes from the last pose shown to pose; returns the changed tiles,
    /// merged into runs along each row of tiles, valid until the next call.
    const std::vector<PixelRect>& Move(const LinkageState& pose);
    /// The number of pixels the last Move() wrote.
    int PixelsWritten() const { return m_pixelsWritten; }

    /// Tiles are this many pixels square.
    static constexpr int kTile = 8;

private:
    struct Stroke {
        double ax, ay, bx, by, halfWidth;
        bool operator==(const Stroke&) const = default;
    };
    void Strokes(const LinkageState& pose, std::vector<Stroke>& out) const;
    void Mark(const Stroke& s);
    void PaintTile(int column, int row);

    std::uint32_t* m_pixels;
    int m_width;
    int m_height;
    PixelRect m_area;
    int m_columns;
    int m_rows;
    std::vector<Stroke> m_shown;
    std::vector<Stroke> m_next;
    std::vector<unsigned char> m_tiles;
    std::vector<PixelRect> m_runs;
    int m_pixelsWritten = 0;
};
