// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// PenPool: the live pen handles, in a fixed pool so that painting allocates nothing.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/pen_object.h"
#include "handle_table.h"
#include "win_types.h"

namespace velto::qt {

/// Every pen handle of the process: kSize slots plus the stock black pen, handed out by a
/// HandleTable, so a deleted handle stays unknown after its slot is reused.
class PenPool {
public:
    /// How many pens can be alive at once.
    static constexpr int kSize = 64;
    /// The slot of the stock pen, as slotOf reports it.
    static constexpr int kStockSlot = kSize;

    /// The process's pool (never destroyed, so pens may outlive static destruction).
    static PenPool& instance();

    /// A new handle for pen; null when every slot is taken.
    HPEN create(const PenObject& pen);
    /// Frees a live handle; false for null, unknown or deleted handles. The stock pen is
    /// not freed, but deleting it succeeds.
    bool destroy(HPEN handle);
    /// The pen a live or stock handle stands for, or null.
    const PenObject* find(HPEN handle) const;
    /// The slot of a live handle (kStockSlot for the stock pen), or -1.
    int slotOf(HPEN handle) const;
    /// The stock black one-pixel pen.
    HPEN stockPen() const;
    /// Pens created and not yet deleted (the stock pen excluded).
    int liveCount() const { return static_cast<int>(m_handles.liveCount()) - 1; }

private:
    PenPool();
    struct Slot {
        PenObject pen;
        bool live = false;
    };
    // The slot of a live pool handle, or null (also for the stock pen).
    Slot* liveSlot(HPEN handle) const;

    std::array<Slot, kSize> m_slots{};
    Slot m_stock{};
    HPEN m_stockHandle = nullptr;
    HandleTable<Slot, HPEN, HandleKind::Pen> m_handles;
    int m_nextSlot = 0;
};

}  // namespace velto::qt
