// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The handle table every kind of platform object is handed out by: live handles find their
// object, gone ones are stale for good, and a handle of one kind is no handle of another.
#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/handle_table.h"
#include "win_types.h"

namespace {

using velto::qt::HandleKind;
using velto::qt::HandleTable;

struct Thing {
    int value;
};

using Windows = HandleTable<Thing, HWND, HandleKind::Window>;
using Pens = HandleTable<Thing, HPEN, HandleKind::Pen>;

TEST(HandleTable, LiveHandlesFindTheirObjectsAndGoneOnesStayStale) {
    Windows table;
    Thing a{1};
    Thing b{2};
    const HWND ha = table.add(&a);
    const HWND hb = table.add(&b);
    EXPECT_NE(ha, nullptr);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(table.find(ha), &a);
    EXPECT_EQ(table.find(hb), &b);
    EXPECT_EQ(table.liveCount(), 2u);

    EXPECT_TRUE(table.remove(ha));
    EXPECT_EQ(table.find(ha), nullptr) << "a removed handle is stale";
    EXPECT_FALSE(table.remove(ha)) << "and removing it again changes nothing";
    EXPECT_EQ(table.liveCount(), 1u);

    // The freed slot is reused, under a new handle; the old one stays stale.
    Thing c{3};
    const HWND hc = table.add(&c);
    EXPECT_NE(hc, ha);
    EXPECT_EQ(table.find(hc), &c);
    EXPECT_EQ(table.find(ha), nullptr);
    EXPECT_EQ(table.find(hb), &b);
}

TEST(HandleTable, ReusingOneSlotManyTimesNeverGivesAnOldHandleBack) {
    Windows table;
    Thing thing{0};
    std::vector<HWND> seen;
    for (int i = 0; i < 1000; ++i) {
        const HWND handle = table.add(&thing);
        for (HWND old : seen) ASSERT_NE(handle, old);
        seen.push_back(handle);
        ASSERT_TRUE(table.remove(handle));
    }
    for (HWND old : seen) EXPECT_EQ(table.find(old), nullptr);
}

TEST(HandleTable, NullForeignAndMadeUpHandlesFindNothing) {
    Windows windows;
    Pens pens;
    Thing thing{0};
    const HWND window = windows.add(&thing);
    const HPEN pen = pens.add(&thing);
    EXPECT_EQ(windows.find(nullptr), nullptr);
    EXPECT_FALSE(windows.remove(nullptr));
    // The same slot and generation in a table of another kind is not a handle there.
    EXPECT_EQ(pens.find(reinterpret_cast<HPEN>(window)), nullptr);
    EXPECT_EQ(windows.find(reinterpret_cast<HWND>(pen)), nullptr);
    // Nor are small integers and pointers.
    EXPECT_EQ(windows.find(reinterpret_cast<HWND>(std::uintptr_t{1})), nullptr);
    EXPECT_EQ(windows.find(reinterpret_cast<HWND>(&thing)), nullptr);
    EXPECT_EQ(windows.find(window), &thing);
    EXPECT_EQ(pens.find(pen), &thing);
}

}  // namespace
