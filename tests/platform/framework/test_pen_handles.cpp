// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Pen handles: creation, ownership by CPen, deletion, the live count, as the port sees them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pen.h"
#include "tests/support/probes.h"

namespace {

TEST(PenHandles, CreatePenKeepsStyleWidthAndColour) {
    struct Case {
        const char* name;
        int width;
        COLORREF color;
    };
    static const Case kCases[] = {
        {"link pen", 7, RGB(0, 0, 0)},
        {"coupler point pen", 50, RGB(0, 0, 0)},
        {"cosmetic red", 0, RGB(255, 0, 0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HPEN pen = CreatePen(PS_SOLID, c.width, c.color);
        ASSERT_NE(pen, nullptr);
        // The three results start at values that differ from the expected ones, so a field PenInfo
        // left unwritten would be noticed.
        int style = -1;
        int width = -1;
        COLORREF color = 0x12345678;
        EXPECT_TRUE(PenInfo(pen, &style, &width, &color));
        EXPECT_EQ(style, PS_SOLID);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(color, c.color);
        EXPECT_TRUE(DeleteObject(pen));
    }
}

// The test port's own CreatePen takes any style and width, so the refusal has to come from the
// framework. The unchanged count shows that no pen was made and then dropped.
TEST(PenHandles, UnknownStyleOrNegativeWidthMakesNoPen) {
    const int before = LivePenCount();
    EXPECT_EQ(CreatePen(PS_SOLID + 99, 7, RGB(0, 0, 0)), nullptr);
    EXPECT_EQ(CreatePen(PS_SOLID, -1, RGB(0, 0, 0)), nullptr);
    EXPECT_EQ(LivePenCount(), before);
}

TEST(PenHandles, LiveCountReturnsToItsStartAfterDeleteObject) {
    const int before = LivePenCount();
    {
        CPen link;
        CPen joint;
        // One pen arrives through Attach and the other through the member CreatePen. Both end up
        // owned, so the count rises by two.
        ASSERT_TRUE(link.Attach(CreatePen(PS_SOLID, 7, RGB(0, 0, 0))));
        ASSERT_TRUE(joint.CreatePen(PS_SOLID, 30, RGB(0, 0, 0)));
        EXPECT_EQ(LivePenCount(), before + 2);
        // Deleting one pen by hand leaves the other to its destructor, so both ways of releasing a
        // pen are counted.
        EXPECT_TRUE(link.DeleteObject());
        EXPECT_EQ(link.GetSafeHandle(), nullptr);
        EXPECT_EQ(LivePenCount(), before + 1);
    }
    // The destructor deleted the pen still held.
    EXPECT_EQ(LivePenCount(), before);
}

TEST(PenHandles, DeleteObjectOfUnknownOrDeletedHandleFails) {
    HPEN pen = CreatePen(PS_SOLID, 7, RGB(0, 0, 0));
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)) << "deleted twice";
    EXPECT_FALSE(DeleteObject(nullptr));
    // A value that no creation call returned must be turned down by lookup, without being followed
    // as a pointer.
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(std::uintptr_t{0x5a5a5a5a})));
    EXPECT_FALSE(PenInfo(pen, nullptr, nullptr, nullptr));
    CPen empty;
    EXPECT_FALSE(empty.DeleteObject());
}

TEST(PenHandles, AttachRefusesNullAndASecondHandle) {
    CPen pen;
    EXPECT_FALSE(pen.Attach(nullptr));
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 7, RGB(0, 0, 0)));
    HPEN other = CreatePen(PS_SOLID, 30, RGB(0, 0, 0));
    // A refused Attach does not take ownership: the caller still has to delete the second pen, as
    // the last line does.
    EXPECT_FALSE(pen.Attach(other));
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 30, RGB(0, 0, 0)));
    EXPECT_TRUE(DeleteObject(other));
}

TEST(PenHandles, DetachGivesUpTheHandleWithoutDeletingIt) {
    const int before = LivePenCount();
    HPEN handle = nullptr;
    {
        CPen pen(PS_SOLID, 7, RGB(0, 0, 0));
        // After Detach the destructor has nothing to delete, so the pen outlives the block and
        // becomes the test's to delete.
        handle = static_cast<HPEN>(pen.Detach());
        EXPECT_EQ(pen.GetSafeHandle(), nullptr);
    }
    EXPECT_EQ(LivePenCount(), before + 1);
    EXPECT_TRUE(PenInfo(handle, nullptr, nullptr, nullptr));
    EXPECT_TRUE(DeleteObject(handle));
    EXPECT_EQ(LivePenCount(), before);
}

TEST(PenHandles, FromHandleGivesTheOwningPenOrAPlatformWrapper) {
    CPen owned(PS_SOLID, 7, RGB(0, 0, 0));
    EXPECT_EQ(CPen::FromHandle(owned), &owned);

    HPEN loose = CreatePen(PS_SOLID, 30, RGB(0, 0, 0));
    // A pen no CPen owns is given a wrapper by the framework. The wrapper does not own it, so the
    // test deletes the handle itself.
    CPen* wrapper = CPen::FromHandle(loose);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSafeHandle(), loose);
    EXPECT_TRUE(DeleteObject(loose));

    EXPECT_EQ(CPen::FromHandle(nullptr), nullptr);
    // The value is the same as before, but its pen has gone, so the earlier wrapper must not be
    // returned.
    EXPECT_EQ(CPen::FromHandle(loose), nullptr) << "deleted";
}

}  // namespace
