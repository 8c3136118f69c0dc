// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/pen_table.h"

#include <memory>
#include <vector>

#include "platform/pen.h"
#include "toolkit.h"
#include "win_defs.h"

namespace {

// A CPen that never deletes the handle it shows.
class TemporaryPen : public CPen {
public:
    // This body runs before the base destructors, so they find the handle already null.
    ~TemporaryPen() override { m_hObject = nullptr; }
};

// One slot of the table; a null handle marks it free for reuse.
struct Entry {
    HPEN handle = nullptr;
    CGdiObject* owner = nullptr;
    TemporaryPen temporary;
};

// Never destroyed: pens of static objects may go after it would have.
std::vector<std::unique_ptr<Entry>>& Entries() {
    // Growing the vector moves only the unique_ptrs, so an Entry and the temporary inside it keep
    // their address.
    static auto* const entries = new std::vector<std::unique_ptr<Entry>>();
    return *entries;
}

Entry* Find(HPEN hPen) {
    // Free slots hold null, so a search for null would wrongly match one of them.
    if (hPen == nullptr) return nullptr;
    for (const auto& entry : Entries()) {
        if (entry->handle == hPen) return entry.get();
    }
    return nullptr;
}

}  // namespace

void PenTable::Add(HPEN hPen) {
    Entry* free = nullptr;
    // Takes the first free slot: after adding A and B and removing A, C goes into slot 0 and the
    // vector stays at two.
    for (const auto& entry : Entries()) {
        if (entry->handle == nullptr) {
            free = entry.get();
            break;
        }
    }
    if (free == nullptr) {
        Entries().push_back(std::make_unique<Entry>());
        free = Entries().back().get();
    }
    free->handle = hPen;
    free->owner = nullptr;
    free->temporary.m_hObject = hPen;
}

void PenTable::Remove(HPEN hPen) {
    Entry* entry = Find(hPen);
    if (entry == nullptr) return;
    // Deleting through the handle leaves the owning CPen empty rather than dangling.
    if (entry->owner != nullptr) entry->owner->m_hObject = nullptr;
    // The slot stays allocated: a pointer got from Temporary remains valid but shows no pen, or a
    // later one once the slot is reused.
    entry->handle = nullptr;
    entry->owner = nullptr;
    entry->temporary.m_hObject = nullptr;
}

bool PenTable::Contains(HPEN hPen) {
    return Find(hPen) != nullptr;
}

CGdiObject* PenTable::Owner(HPEN hPen) {
    const Entry* entry = Find(hPen);
    return entry != nullptr ? entry->owner : nullptr;
}

void PenTable::SetOwner(HPEN hPen, CGdiObject* owner) {
    if (Entry* entry = Find(hPen)) entry->owner = owner;
}

CPen* PenTable::Temporary(HPEN hPen) {
    // Does not look at the owner; CPen::FromHandle asks Owner first.
    if (Entry* entry = Find(hPen)) return &entry->temporary;
    if (hPen == nullptr || hPen != StockPen()) return nullptr;
    static auto* const stock = new TemporaryPen();
    stock->m_hObject = hPen;
    return stock;
}

HPEN PenTable::StockPen() {
    return static_cast<HPEN>(velto::toolkit::GetStockObject(BLACK_PEN));
}
