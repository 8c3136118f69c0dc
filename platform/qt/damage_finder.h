// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DamageFinder: where two paints of a window differ.
#pragma once

#include <QRegion>
#include <cstdint>
#include <vector>

#include "platform/qt/display_list.h"

namespace velto::qt {

/// Compares the list of a window's last paint with the list of its new one. Items are matched
/// in order (a longest common subsequence of equal drawings), so the kept items overlap one
/// another in the same order in both lists; a pixel outside the bounds of every removed and
/// every added item is therefore the same under both lists. Keeps its work space, so that a
/// window's ticks allocate nothing once it has grown to the lists' size.
class DamageFinder {
public:
    /// The union of the bounds of the items of before that after no longer has and of the
    /// items of after that before did not have; empty when both draw the same.
    QRegion damage(const DisplayList& before, const DisplayList& after);

private:
    void addBounds(const DisplayItem& item);

    // Beyond this many table cells the lists are only matched at their ends.
    static constexpr std::size_t kMaxTableCells = 1u << 18;

    std::vector<std::uint16_t> m_table;
    std::vector<QRect> m_rects;
};

}  // namespace velto::qt
