// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DamageFinder: where two paints of a window differ.
#pragma once

#include <QRegion>
#include <QSize>
#include <cstdint>
#include <vector>

#include "paint/display_list.h"

namespace velto::qt {

/// Compares the list of a window's last paint with the list of its new one. Items are matched
/// in order (a longest common subsequence of equal drawings), so the kept items overlap one
/// another in the same order in both lists; a pixel outside the cover of every removed and
/// every added item is therefore the same under both lists. The cover is counted in tiles of
/// kTile × kTile pixels, a line's tiles following the line rather than its bounding box, so
/// a moving diagonal link damages a band along itself and not a rectangle around it. Keeps
/// its work space, so that a window's ticks allocate nothing once it has grown to the size
/// of the lists and the window.
class DamageFinder {
public:
    /// Tiles are this many device pixels square.
    static constexpr int kTile = 8;

    /// The tiles, within a client area of size client, that the removed and the added items
    /// touch when drawn at ratio device pixels a pixel; empty when both lists draw the same.
    QRegion damage(const DisplayList& before, const DisplayList& after, QSize client,
                   qreal ratio = 1);

private:
    // edge: how far past its outline a stroke may touch a device pixel, in window pixels.
    void mark(const DisplayItem& item, double edge);
    void markTiles(int row, int fromColumn, int toColumn);
    QRegion region();

    // How far past its geometry a stroke's outline may lie once rasterised.
    static constexpr double kOutlineTolerance = 1.0 / 16;

    // Beyond this many table cells the lists are only matched at their ends.
    static constexpr std::size_t kMaxTableCells = 1u << 18;

    std::vector<std::uint16_t> m_table;
    int m_columns = 0;
    int m_rows = 0;
    int m_firstMarkedRow = 0;
    int m_lastMarkedRow = -1;
    std::vector<unsigned char> m_tiles;
    std::vector<QRect> m_rects;
};

}  // namespace velto::qt
