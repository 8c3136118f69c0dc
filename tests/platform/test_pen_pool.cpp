// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The Qt port's pen pool: a handle of a deleted pen stays unknown when its slot is reused, and
// a full pool makes no pen and recovers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pen.h"
#include "tests/support/probes.h"

namespace {

TEST(PenPool, DeletedHandleStaysUnknownWhenItsSlotIsReused) {
    HPEN stale = CreatePen(PS_SOLID, 7, RGB(0, 0, 0));
    ASSERT_TRUE(DeleteObject(stale));
    // Cycle through more pens than the pool has slots, one at a time.
    for (int i = 0; i < 200; ++i) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        ASSERT_NE(pen, nullptr);
        EXPECT_NE(pen, stale);
        EXPECT_TRUE(DeleteObject(pen));
    }
    EXPECT_FALSE(PenInfo(stale, nullptr, nullptr, nullptr));
    EXPECT_FALSE(DeleteObject(stale));
}

TEST(PenPool, FullPoolMakesNoPenAndRecovers) {
    const int before = LivePenCount();
    std::vector<HPEN> pens;
    for (int i = 0; i < 1000; ++i) {
        HPEN pen = CreatePen(PS_SOLID, 7, RGB(0, 0, 0));
        if (pen == nullptr) break;
        pens.push_back(pen);
    }
    EXPECT_LT(pens.size(), 1000u) << "the pool is bounded";
    CPen failed;
    EXPECT_FALSE(failed.CreatePen(PS_SOLID, 7, RGB(0, 0, 0)));
    EXPECT_EQ(failed.GetSafeHandle(), nullptr);
    for (HPEN pen : pens) EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(LivePenCount(), before);
    CPen later;
    EXPECT_TRUE(later.CreatePen(PS_SOLID, 7, RGB(0, 0, 0)));
}

}  // namespace
