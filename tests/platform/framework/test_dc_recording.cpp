// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The device context's state and operations, seen through a recording device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pen.h"
#include "tests/support/probes.h"
#include "tests/support/recording_dc.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// The pen a context holds before anything is selected: solid, black and of width 0, which stands
// for one pixel whatever the map mode.
const DcRecord kStockPen{DcRecord::Op::SelectPen, 0, 0, PS_SOLID, 0, kBlack};

// The record expected when a solid pen is selected. The two coordinates have no meaning for a pen
// and are zero, so that whole records can be compared.
DcRecord Pen(int width, COLORREF color = kBlack) {
    return {DcRecord::Op::SelectPen, 0, 0, PS_SOLID, width, color};
}

std::string Describe(const DcRecord& r) {
    // Indexed by the numeric value of the operation, so the names must stay in the order of the
    // enumerators of DcRecord::Op.
    static const char* const kOps[] = {"SetMapMode", "SetViewportOrg", "SelectPen",
                                       "MoveTo",     "LineTo",         "DrawIcon"};
    std::string s = kOps[static_cast<int>(r.op)];
    s += "(" + std::to_string(r.x) + ", " + std::to_string(r.y);
    if (r.op == DcRecord::Op::SelectPen) {
        s += ", style " + std::to_string(r.penStyle) + ", width " + std::to_string(r.penWidth) +
             ", colour " + std::to_string(r.penColor);
    }
    return s + ")";
}

// Compares record by record and gathers the differences into one message, so a single failure
// shows them together and not just the first.
void ExpectRecords(const std::vector<DcRecord>& actual, const std::vector<DcRecord>& expected) {
    std::string diff;
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        // An index past the end of either list counts as a difference. The bounds are tested
        // first, so the element access is not reached for such an index.
        const bool same = i < actual.size() && i < expected.size() && actual[i] == expected[i];
        if (same) continue;
        diff += "  #" + std::to_string(i) + ": got " +
                (i < actual.size() ? Describe(actual[i]) : "(none)") + ", want " +
                (i < expected.size() ? Describe(expected[i]) : "(none)") + "\n";
    }
    EXPECT_TRUE(diff.empty()) << "record differences:\n" << diff;
}

// Coordinates are expected back exactly as passed, negative ones included, although a metric map
// mode and a moved origin are in force: nothing is converted to pixels.
TEST(RecordingDC, RecordsEveryOperationInCallOrderInLogicalUnits) {
    CRecordingDC dc;
    CPen link;
    // One pen is attached from a bare handle and the other is built by its constructor, so both
    // ways of owning a pen are seen to select alike.
    link.Attach(CreatePen(PS_SOLID, 7, kBlack));
    CPen dot(PS_SOLID, 50, RGB(10, 20, 30));

    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(0, 414);
    CPen* old = dc.SelectObject(&link);
    dc.MoveTo(375, 375);
    dc.LineTo(390, 345);
    dc.LineTo(-5, 1050);
    dc.SelectObject(&dot);
    dc.MoveTo(1275, 450);
    // A line that ends where it starts is still an operation of its own and must appear in the
    // records.
    dc.LineTo(1275, 450);
    // Putting the first pen back is recorded like any other selection, which is where kStockPen in
    // the expected list comes from.
    dc.SelectObject(old);
    dc.SetMapMode(MM_TEXT);
    dc.DrawIcon(2, 3, nullptr);

    ExpectRecords(dc.Records(), {
                                    {DcRecord::Op::SetMapMode, MM_LOMETRIC, 0},
                                    {DcRecord::Op::SetViewportOrg, 0, 414},
                                    Pen(7),
                                    {DcRecord::Op::MoveTo, 375, 375},
                                    {DcRecord::Op::LineTo, 390, 345},
                                    {DcRecord::Op::LineTo, -5, 1050},
                                    Pen(50, RGB(10, 20, 30)),
                                    {DcRecord::Op::MoveTo, 1275, 450},
                                    {DcRecord::Op::LineTo, 1275, 450},
                                    kStockPen,
                                    {DcRecord::Op::SetMapMode, MM_TEXT, 0},
                                    {DcRecord::Op::DrawIcon, 2, 3},
                                });
}

TEST(RecordingDC, StartsWithTheStockOnePixelBlackPen) {
    CRecordingDC dc;
    EXPECT_EQ(dc.CurrentPen(), kStockPen);
    EXPECT_TRUE(dc.Records().empty());
}

TEST(RecordingDC, SelectObjectReturnsThePenItReplaces) {
    CRecordingDC dc;
    CPen first(PS_SOLID, 7, kBlack);
    CPen second(PS_SOLID, 30, kBlack);

    CPen* stock = dc.SelectObject(&first);
    ASSERT_NE(stock, nullptr);
    // Starts at a value no pen has, so the 0 checked below must have been written by PenInfo.
    int width = -1;
    EXPECT_TRUE(PenInfo(*stock, nullptr, &width, nullptr));
    EXPECT_EQ(width, 0) << "the initial pen is the stock one-pixel pen";
    // The pointer returned is the very CPen object selected before, not another wrapper round the
    // same handle.
    EXPECT_EQ(dc.SelectObject(&second), &first);
    EXPECT_EQ(dc.SelectObject(stock), &second);
    EXPECT_EQ(dc.CurrentPen(), kStockPen);
}

// Both ways of having no pen must behave alike: the call returns null, leaves no record and keeps
// the current pen, so code that failed to create a pen goes on drawing with the earlier one.
TEST(RecordingDC, SelectingANullPenIsSkippedAndLinesKeepThePenHeldBefore) {
    struct Case {
        const char* name;
        bool nullPointer;
    };
    static const Case kCases[] = {{"null CPen pointer", true}, {"CPen with no handle", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CRecordingDC dc;
        CPen held(PS_SOLID, 30, kBlack);
        CPen empty;  // as a pen that failed to be created
        dc.SelectObject(&held);
        // Empties the records but not the context's state: the pen of width 30 stays selected, as
        // the last check of the loop confirms.
        dc.Clear();

        EXPECT_EQ(dc.SelectObject(c.nullPointer ? nullptr : &empty), nullptr);
        dc.MoveTo(1, 2);
        dc.LineTo(1, 2);
        ExpectRecords(dc.Records(), {{DcRecord::Op::MoveTo, 1, 2}, {DcRecord::Op::LineTo, 1, 2}});
        EXPECT_EQ(dc.CurrentPen(), Pen(30));
    }
}

TEST(RecordingDC, SelectingADeletedPenIsSkipped) {
    CRecordingDC dc;
    CPen pen(PS_SOLID, 7, kBlack);
    HPEN handle = pen;
    CPen stale;
    pen.DeleteObject();
    // Written straight into the member, so stale holds a handle value whose pen has already been
    // deleted.
    stale.m_hObject = handle;  // a copy of a handle that no longer exists
    EXPECT_EQ(dc.SelectObject(&stale), nullptr);
    EXPECT_TRUE(dc.Records().empty());
    // Takes the dead value out again before the destructor of stale runs, since that destructor
    // deletes whatever handle it finds.
    stale.m_hObject = nullptr;
}

TEST(RecordingDC, PensDeletedAfterTheScenePatternLeaveNoneAllocated) {
    // The count covers the whole program, so the test compares with its start and not with zero.
    const int before = LivePenCount();
    CRecordingDC dc;
    {
        CPen link;
        CPen joint;
        link.Attach(CreatePen(PS_SOLID, 7, kBlack));
        joint.Attach(CreatePen(PS_SOLID, 30, kBlack));
        CPen* old = dc.SelectObject(&link);
        dc.SelectObject(&joint);
        // The stock pen goes back before the two pens are deleted, so the context is not left
        // holding a pen that no longer exists.
        dc.SelectObject(old);
        EXPECT_TRUE(link.DeleteObject());
        EXPECT_TRUE(joint.DeleteObject());
    }
    EXPECT_EQ(LivePenCount(), before);
    EXPECT_EQ(dc.CurrentPen(), kStockPen);
}

TEST(RecordingDC, UnknownMapModeChangesNothingAndIsNotRecorded) {
    CRecordingDC dc;
    EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    // A return of 0 means the mode was refused. The next call returns MM_LOMETRIC, which proves
    // that the refused one left the mode alone.
    EXPECT_EQ(dc.SetMapMode(12345), 0);
    EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_LOMETRIC);
    ExpectRecords(dc.Records(), {{DcRecord::Op::SetMapMode, MM_LOMETRIC, 0},
                                 {DcRecord::Op::SetMapMode, MM_TEXT, 0}});
}

TEST(RecordingDC, MoveToAndSetViewportOrgReturnWhatTheyReplace) {
    CRecordingDC dc;
    EXPECT_EQ(dc.MoveTo(10, 20), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(30, 40), CPoint(10, 20));
    dc.LineTo(50, 60);
    // LineTo moved the current position from (30, 40) to its end point (50, 60), and that is what
    // the next MoveTo replaces.
    EXPECT_EQ(dc.MoveTo(0, 0), CPoint(50, 60)) << "a line's end is the current position";
    EXPECT_EQ(dc.SetViewportOrg(0, 414), CPoint(0, 0));
    EXPECT_EQ(dc.SetViewportOrg(5, 6), CPoint(0, 414));
}

TEST(RecordingDC, FromHandleGivesTheOwningDC) {
    CRecordingDC dc;
    ASSERT_NE(dc.GetSafeHdc(), nullptr);
    EXPECT_EQ(CDC::FromHandle(dc.GetSafeHdc()), &dc);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
    // Carries the handle out of the block, so the lookup happens after its context has been
    // destroyed and must find nothing.
    HDC gone = nullptr;
    {
        CRecordingDC other;
        gone = other.GetSafeHdc();
    }
    EXPECT_EQ(CDC::FromHandle(gone), nullptr);
}

}  // namespace
