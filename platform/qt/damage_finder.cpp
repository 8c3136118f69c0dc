// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/damage_finder.h"

#include <algorithm>
#include <limits>

namespace velto::qt {

// An item with empty bounds covers no pixels, so its coming or going adds nothing to m_rects.
void DamageFinder::addBounds(const DisplayItem& item) {
    if (!item.bounds.isEmpty()) m_rects.push_back(item.bounds);
}

// Returns the union of the bounds of items that can't be paired, in order, with an equal drawing
// in the other list. An item that only changed its place among the others counts as removed and
// added. With before A B C D and after A C X D, the ends A and D drop out, C is paired, and B and
// X are the damage.
QRegion DamageFinder::damage(const DisplayList& beforeList, const DisplayList& afterList) {
    const std::vector<DisplayItem>& before = beforeList.items();
    const std::vector<DisplayItem>& after = afterList.items();
    m_rects.clear();

    // The common ends first: a standing picture is all of it, a moving one keeps its tail.
    std::size_t first = 0;
    while (first < before.size() && first < after.size() &&
           before[first].sameDrawing(after[first])) {
        ++first;
    }
    // Stopping at first keeps an item from being counted in both ends: from A to A A, the second A
    // stays as damage.
    std::size_t endBefore = before.size();
    std::size_t endAfter = after.size();
    while (endBefore > first && endAfter > first &&
           before[endBefore - 1].sameDrawing(after[endAfter - 1])) {
        --endBefore;
        --endAfter;
    }
    const std::size_t n = endBefore - first;
    const std::size_t m = endAfter - first;
    if (n == 0 && m == 0) return {};

    const std::size_t cells = (n + 1) * (m + 1);
    // Past these limits every item between the common ends counts as changed: a larger region, but
    // none missed.
    if (cells > kMaxTableCells || std::max(n, m) >= std::numeric_limits<std::uint16_t>::max()) {
        for (std::size_t i = first; i < endBefore; ++i) addBounds(before[i]);
        for (std::size_t j = first; j < endAfter; ++j) addBounds(after[j]);
    } else {
        // table(i, j): the longest common subsequence of before[first + i ..] and
        // after[first + j ..], filled from the ends.
        m_table.assign(cells, 0);
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& {
            return m_table[i * (m + 1) + j];
        };
        // Backwards, since each cell reads the next row and column; the extra zero row and column
        // stand for used-up lists.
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
                addBounds(before[first + i++]);
            } else {
                addBounds(after[first + j++]);
            }
        }
        // Whatever one list has left once the other runs out has no partner.
        for (; i < n; ++i) addBounds(before[first + i]);
        for (; j < m; ++j) addBounds(after[first + j]);
    }

    QRegion region;
    for (const QRect& rect : m_rects) region += rect;
    return region;
}

}  // namespace velto::qt
