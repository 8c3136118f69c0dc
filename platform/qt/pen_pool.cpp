/*
 * Keeps pens in a fixed table of slots and gives callers opaque handles instead of pointers.
 * create packs a slot's index and generation into the handle, and each method that takes a handle
 * first passes it to slotOf, which accepts it only while that same pen is live. The stock pen
 * lives outside the table, so it uses up no slot and is never freed.
 */
#include "platform/qt/pen_pool.h"

#include <cstddef>

namespace velto::qt {

namespace {

// A handle is (generation << 8) | (slot + 1); the stock pen has generation 0 and slot byte
// 0xFF, which no pool slot reaches. Generations start at 1, so no handle is null.
constexpr std::uintptr_t kSlotBits = 8;
constexpr std::uintptr_t kSlotMask = (1u << kSlotBits) - 1;
constexpr std::uintptr_t kStockValue = kSlotMask;

// Slot 2 at generation 5 gives (5 << 8) | 3 = 0x503; the + 1 keeps the low byte of a pool handle
// from being 0.
HPEN MakeHandle(int slot, std::uint32_t generation) {
    const std::uintptr_t value = (static_cast<std::uintptr_t>(generation) << kSlotBits) |
                                 static_cast<std::uintptr_t>(slot + 1);
    return reinterpret_cast<HPEN>(value);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

PenPool& PenPool::instance() {
    static PenPool* const pool = new PenPool();  // never destroyed: see the header
    return *pool;
}

// Returns null when all slots are live.
HPEN PenPool::create(const PenObject& pen) {
    // Round-robin from the last slot taken, so a just-deleted handle is not reused at once.
    for (int i = 0; i < kSize; ++i) {
        const int index = (m_nextSlot + i) % kSize;
        Slot& slot = m_slots[static_cast<std::size_t>(index)];
        if (slot.live) continue;
        slot.pen = pen;
        slot.live = true;
        slot.owner = nullptr;
        // Keeps the generation within 24 bits, so that the shifted handle fits in 32: after
        // 0xFFFFFF comes 0x1000000, which starts again at 1, as 0 belongs to the stock pen.
        if (++slot.generation == 0 || (slot.generation >> (32 - kSlotBits)) != 0) {
            slot.generation = 1;
        }
        m_nextSlot = (index + 1) % kSize;
        ++m_liveCount;
        return MakeHandle(index, slot.generation);
    }
    return nullptr;
}

// Gives the slot index, kStockSlot, or -1 for a null, foreign or outdated handle. The stock value
// is tested first because its low byte would fail the range check. Once slot 2 is reused at
// generation 6, the old 0x503 no longer matches.
int PenPool::slotOf(HPEN handle) const {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value == kStockValue) return kStockSlot;
    const auto slotByte = value & kSlotMask;
    if (slotByte == 0 || slotByte > kSize) return -1;
    const int index = static_cast<int>(slotByte) - 1;
    const Slot& slot = m_slots[static_cast<std::size_t>(index)];
    if (!slot.live || slot.generation != (value >> kSlotBits)) return -1;
    return index;
}

bool PenPool::destroy(HPEN handle) {
    const int index = slotOf(handle);
    if (index < 0) return false;
    // Deleting the stock pen succeeds and changes nothing.
    if (index == kStockSlot) return true;
    Slot& slot = m_slots[static_cast<std::size_t>(index)];
    slot.live = false;
    slot.owner = nullptr;
    --m_liveCount;
    return true;
}

// The pointer refers to the slot itself, so after destroy a later create may put another pen
// behind it.
const PenObject* PenPool::find(HPEN handle) const {
    const int index = slotOf(handle);
    if (index < 0) return nullptr;
    if (index == kStockSlot) return &m_stock;
    return &m_slots[static_cast<std::size_t>(index)].pen;
}

HPEN PenPool::stockPen() const {
    return reinterpret_cast<HPEN>(kStockValue);  // NOLINT(performance-no-int-to-ptr)
}

CGdiObject* PenPool::owner(HPEN handle) const {
    const int index = slotOf(handle);
    if (index < 0 || index == kStockSlot) return nullptr;
    return m_slots[static_cast<std::size_t>(index)].owner;
}

void PenPool::setOwner(HPEN handle, CGdiObject* owner) {
    const int index = slotOf(handle);
    // The stock pen is shared and so takes no owner; the call is silently ignored, as for a dead
    // handle.
    if (index < 0 || index == kStockSlot) return;
    m_slots[static_cast<std::size_t>(index)].owner = owner;
}

}  // namespace velto::qt
