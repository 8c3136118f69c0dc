// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "gdi/pen_pool.h"

#include <cstddef>

namespace velto::qt {

PenPool::PenPool() {
    m_stock.live = true;
    // The stock pen takes an entry in the same table as the pool pens, which is why liveCount
    // subtracts one.
    m_stockHandle = m_handles.add(&m_stock);
}

PenPool& PenPool::instance() {
    static PenPool* const pool = new PenPool();  // never destroyed: see the header
    return *pool;
}

HPEN PenPool::create(const PenObject& pen) {
    // Round-robin from the last slot taken, so the pens of one paint spread over the pool.
    for (int i = 0; i < kSize; ++i) {
        // Wraps past the end: with m_nextSlot at 63, slot 63 is tried first, then slot 0.
        const int index = (m_nextSlot + i) % kSize;
        Slot& slot = m_slots[static_cast<std::size_t>(index)];
        if (slot.live) continue;
        slot.pen = pen;
        slot.live = true;
        m_nextSlot = (index + 1) % kSize;
        return m_handles.add(&slot);
    }
    return nullptr;
}

PenPool::Slot* PenPool::liveSlot(HPEN handle) const {
    Slot* slot = m_handles.find(handle);
    return slot != &m_stock ? slot : nullptr;
}

int PenPool::slotOf(HPEN handle) const {
    if (handle != nullptr && handle == m_stockHandle) return kStockSlot;
    const Slot* slot = liveSlot(handle);
    // Pool handles point into m_slots, so the pointer difference is the index, 0 to 63.
    return slot != nullptr ? static_cast<int>(slot - m_slots.data()) : -1;
}

bool PenPool::destroy(HPEN handle) {
    // Must come before liveSlot, which gives null for the stock pen and would turn this success
    // into a failure.
    if (handle != nullptr && handle == m_stockHandle) return true;
    Slot* slot = liveSlot(handle);
    if (slot == nullptr) return false;
    m_handles.remove(handle);
    slot->live = false;
    return true;
}

// The result points into the slot, which create overwrites on reuse; copy the pen to keep it
// beyond destroy, as DeviceContext::selectPen does.
const PenObject* PenPool::find(HPEN handle) const {
    const Slot* slot = m_handles.find(handle);
    return slot != nullptr ? &slot->pen : nullptr;
}

HPEN PenPool::stockPen() const {
    return m_stockHandle;
}

}  // namespace velto::qt
