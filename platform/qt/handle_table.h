// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// HandleTable: the handles of one kind of platform object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velto::qt {

/// Which kind of object a handle stands for; part of every handle, so a handle of one kind
/// is never taken for another.
enum class HandleKind : std::uint8_t { Window = 1, Pen, Menu, Icon, DeviceContext };

/// Hands out handles for live objects of one kind and turns them back into objects. A handle
/// is a slot number, the table's kind and the slot's generation, bumped each time the slot is
/// freed: looking a handle up is an index and a compare, and a handle whose object has gone is
/// recognised as stale even after its slot holds another object. A slot whose generation would
/// wrap is retired instead of reused, so no handle value ever comes back. Slots are reused
/// last-freed first, so a table that has grown to the number of objects alive at once does not
/// allocate again.
template <typename T, typename Handle, HandleKind kKind>
class HandleTable {
    // The slot lies above bit 36 of a handle: a pointer must hold 64 bits (the build refuses
    // other targets, see platform/qt/CMakeLists.txt).
    static_assert(sizeof(std::uintptr_t) >= sizeof(std::uint64_t), "handles need 64 bits");

public:
    /// A new handle for object (not null).
    Handle add(T* object) {
        std::size_t index;
        if (m_free.empty()) {
            index = m_slots.size();
            m_slots.push_back({});
        } else {
            index = m_free.back();
            m_free.pop_back();
        }
        m_slots[index].object = object;
        ++m_live;
        return encode(index, m_slots[index].generation);
    }

    /// Forgets a live handle; false (and nothing changes) for null, stale or foreign ones.
    bool remove(Handle handle) {
        Slot* slot = slotOf(handle);
        if (slot == nullptr) return false;
        slot->object = nullptr;
        --m_live;
        if (slot->generation == kLastGeneration) return true;  // retired: never handed out again
        ++slot->generation;
        m_free.push_back(static_cast<std::size_t>(slot - m_slots.data()));
        return true;
    }

    /// The object of a live handle; null for null, stale and foreign handles.
    T* find(Handle handle) const {
        const Slot* slot = const_cast<HandleTable*>(this)->slotOf(handle);
        return slot != nullptr ? slot->object : nullptr;
    }

    /// How many handles are live.
    std::size_t liveCount() const { return m_live; }

private:
    // Bits of a handle's value, from the lowest: the generation, the kind, the slot + 1 (so
    // that no handle is null).
    static constexpr unsigned kGenerationBits = 32;
    static constexpr unsigned kKindBits = 4;
    static constexpr std::uint64_t kLastGeneration = 0xFFFFFFFFu;

    struct Slot {
        T* object = nullptr;
        std::uint32_t generation = 0;
    };

    static Handle encode(std::size_t index, std::uint32_t generation) {
        const std::uint64_t value =
            ((static_cast<std::uint64_t>(index) + 1) << (kGenerationBits + kKindBits)) |
            (static_cast<std::uint64_t>(kKind) << kGenerationBits) | generation;
        return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(value));
    }

    Slot* slotOf(Handle handle) {
        const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
        const std::uint64_t kind = (value >> kGenerationBits) & ((1u << kKindBits) - 1);
        const std::uint64_t slot = value >> (kGenerationBits + kKindBits);
        if (kind != static_cast<std::uint64_t>(kKind) || slot == 0 || slot > m_slots.size()) {
            return nullptr;
        }
        Slot& s = m_slots[slot - 1];
        return s.object != nullptr && s.generation == (value & kLastGeneration) ? &s : nullptr;
    }

    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
    std::size_t m_live = 0;
};

}  // namespace velto::qt
