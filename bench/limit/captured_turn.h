// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CapturedTurn: every tick of one turn of the crank as the tiles whose pixels change.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/limit/limit_picture.h"

/// One turn of the crank at the starting speed, captured once from LimitPicture: for each
/// Angle position the 8 × 8 tiles (cut to the drawing area) in which the picture of that
/// position differs from the picture of the position before, with their new pixels. Replaying
/// a tick writes only those pixels: what the screen physically needs, with the drawing done
/// beforehand.
class CapturedTurn {
public:
    /// Captures the turn for a client area of width × height.
    CapturedTurn(int width, int height);

    /// Writes the pixels that change on reaching anglePosition into the client image at
    /// pixels (width × 4 bytes a row) and returns the tiles, merged into runs along each row,
    /// valid until the next call; nothing for a position off the turn.
    const std::vector<PixelRect>& Replay(int anglePosition, std::uint32_t* pixels);

    /// The median over the turn of the tiles and the pixels that change in a tick.
    int MedianTiles() const;
    int MedianPixelsChanged() const { return m_medianPixelsChanged; }

private:
    struct Tick {
        std::size_t firstTile = 0;
        std::size_t endTile = 0;
    };
    struct Tile {
        PixelRect rect;
        std::size_t firstPixel;
    };

    int m_width;
    std::vector<Tick> m_ticks;  // by Angle position / step
    std::vector<Tile> m_tiles;
    std::vector<std::uint32_t> m_pixels;
    std::vector<PixelRect> m_runs;
    int m_medianPixelsChanged = 0;
};
