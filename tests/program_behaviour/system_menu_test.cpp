// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The system menu's items on the test port and their commands: "Trace Coupler Point" turning
// its check mark and the path drawn behind the links, "Copy Picture" asking the port for the
// drawing area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/menu.h"
#include "render/coupler_trace.h"
#include "tests/program_behaviour/behaviour_fixture.h"

namespace {

namespace testport = velto::testport;
using Access = LinkageDlgTestAccess;
using SystemMenu = BehaviourTest;

TEST_F(SystemMenu, HoldsTheWindowsItemsThenASeparatorAboutAndTheTeachingItems) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const struct {
        UINT id;  // 0: a separator
        const char* text;
    } items[] = {
        {SC_MOVE, "&Move"},
        {SC_CLOSE, "&Close\tAlt+F4"},
        {0, ""},
        {IDM_ABOUTBOX, "&About Velto..."},
        {IDM_TRACE_COUPLER, "&Trace Coupler Point"},
        {IDM_LABEL_POINTS, "&Label Points"},
        {IDM_SHOW_VALUES, "Show &Values"},
        {IDM_COPY_PICTURE, "Copy &Picture"},
    };
    ASSERT_EQ(menu->GetMenuItemCount(), static_cast<int>(std::size(items)));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].text);
        EXPECT_EQ(menu->GetMenuItemID(static_cast<int>(i)), items[i].id);
        CString text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        EXPECT_STREQ(text, items[i].text);
    }
}

TEST(SystemMenuAtOpening, AppendsItsItemsWithTheCheckItemsUncheckedByCommand) {
    CLinkageDlg dlg;
    testport::ClearCalls();
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    const std::string m = N(dlg.GetSystemMenu(FALSE)->m_hMenu);
    // MF_SEPARATOR 0x0800, MF_STRING 0; MF_UNCHECKED | MF_BYCOMMAND 0.
    EXPECT_TRUE(SameSequence(
        CallsStartingWith({"AppendMenu ", "CheckMenuItem "}),
        {"AppendMenu " + m + " 0x0800 0", "AppendMenu " + m + " 0x0000 16 &About Velto...",
         "AppendMenu " + m + " 0x0000 32 &Trace Coupler Point", "CheckMenuItem " + m + " 32 0x0000",
         "AppendMenu " + m + " 0x0000 64 &Label Points", "CheckMenuItem " + m + " 64 0x0000",
         "AppendMenu " + m + " 0x0000 80 Show &Values", "CheckMenuItem " + m + " 80 0x0000",
         "AppendMenu " + m + " 0x0000 48 Copy &Picture"}));
}

// Each check item turns its own mark alone, on and off, low four bits ignored.
TEST_F(SystemMenu, EachCheckItemTurnsItsOwnMarkAlone) {
    const std::string m = N(dlg.GetSystemMenu(FALSE)->m_hMenu);
    const struct {
        const char* name;
        UINT id;
    } items[] = {{"Trace Coupler Point", IDM_TRACE_COUPLER},
                 {"Label Points", IDM_LABEL_POINTS},
                 {"Show Values", IDM_SHOW_VALUES}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        for (const UINT flags : {0x0u, 0x7u, 0xFu}) {
            testport::ClearCalls();
            dlg.SendMessage(WM_SYSCOMMAND, item.id + flags, 0);
            // MF_CHECKED 0x0008 on the first choice, MF_UNCHECKED on the second, by command.
            const std::string on = (flags == 0x7u) ? "0x0000" : "0x0008";
            EXPECT_TRUE(
                SameSequence(CallsStartingWith({"CheckMenuItem "}),
                             {"CheckMenuItem " + m + " " + std::to_string(item.id) + " " + on}));
        }
        // Left on from the third choice; turned off again for the next item.
        dlg.SendMessage(WM_SYSCOMMAND, item.id, 0);
    }
    dlg.DestroyWindow();
}

// A paint's calls split around the trace's (from its SetMapMode to its pen's DeleteObject; none
// while it is off): what came before it, the trace, and what came after it.
struct Picture {
    CallList before;
    CallList trace;
    CallList after;
};

Picture Split(const CallList& paint) {
    // The trace's pen is its own: 3 logical units (0.3 mm) wide, grey 0x808080.
    const auto pen = std::find_if(paint.begin(), paint.end(), [](const std::string& call) {
        return call.rfind("CreatePen ", 0) == 0 && call.find(" 0 3 0x808080") != std::string::npos;
    });
    if (pen == paint.end()) return Picture{paint, {}, {}};
    const std::string number = pen->substr(10, pen->find(' ', 10) - 10);
    const auto deleted = std::find(pen, paint.end(), "DeleteObject pen " + number);
    // The trace begins with the page mapping, two calls before its pen.
    const auto from = pen - std::min<std::ptrdiff_t>(2, pen - paint.begin());
    const auto to = deleted != paint.end() ? deleted + 1 : paint.end();
    return Picture{CallList(paint.begin(), from), CallList(from, to), CallList(to, paint.end())};
}

// The point of "MoveToEx dc x y" or "LineTo dc x y" as "x y"; empty for other calls.
std::string PointOf(const std::string& call) {
    for (const char* name : {"MoveToEx ", "LineTo "}) {
        if (call.rfind(name, 0) != 0) continue;
        const std::size_t dc = call.find(' ', std::string(name).size());
        return call.substr(dc + 1);
    }
    return {};
}

using TraceCouplerPoint = BehaviourTest;

TEST_F(TraceCouplerPoint, EachChoiceTurnsTheCheckMarkAndTheTraceBehindTheLinksAtTheNextTick) {
    const std::string m = N(dlg.GetSystemMenu(FALSE)->m_hMenu);
    Tick();
    const CallList off = PaintCalls();
    ASSERT_TRUE(Split(off).trace.empty()) << "a trace when the window opens";
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "turned on" : "turned off");
        testport::ClearCalls();
        dlg.SendMessage(WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
        // MF_CHECKED 0x0008, MF_UNCHECKED 0, both by command.
        EXPECT_TRUE(SameSequence(CallsStartingWith({"CheckMenuItem "}),
                                 {"CheckMenuItem " + m + " 32 " + (on ? "0x0008" : "0x0000")}));
        Tick();
        const Picture picture = Split(PaintCalls());
        // The pose is drawn as it was without the trace, all of it after the trace, which
        // comes first in the paint: it lies behind the links.
        CallList pose = picture.before;
        pose.insert(pose.end(), picture.after.begin(), picture.after.end());
        EXPECT_TRUE(SameSequence(pose, off));
        if (!on) {
            EXPECT_TRUE(picture.trace.empty());
            continue;
        }
        EXPECT_TRUE(SameSequence(picture.before, {"BeginPaint " + Dialog() + " dc 1"}));
        // The trace: the pose's page mapping, its pen, one polyline, the stock pen back.
        ASSERT_GE(picture.trace.size(), 7u);
        const CallList& t = picture.trace;
        EXPECT_EQ(t[0], "SetMapMode 1 2");
        // The scene's origin at its own size, centred in the frame (picture_place_test.cpp).
        EXPECT_EQ(t[1], "SetViewportOrgEx 1 -29 508");
        EXPECT_EQ(t[2], "CreatePen 1 0 3 0x808080");
        EXPECT_EQ(t[3], "SelectObject 1 pen 1");
        EXPECT_EQ(t[4].rfind("MoveToEx 1 ", 0), 0u) << t[4];
        EXPECT_EQ(t[t.size() - 2], "SelectObject 1 pen stock");
        EXPECT_EQ(t[t.size() - 1], "DeleteObject pen 1");
        std::vector<std::string> vertices{PointOf(t[4])};
        for (std::size_t i = 5; i + 2 < t.size(); ++i) {
            ASSERT_EQ(t[i].rfind("LineTo 1 ", 0), 0u) << t[i];
            vertices.push_back(PointOf(t[i]));
        }
        // A closed path of many strokes (a crank turn at whole degrees), through the coupler
        // point's dot: the dot drawn with the widest pen, 50 logical units.
        EXPECT_GT(vertices.size(), 100u);
        EXPECT_EQ(vertices.front(), vertices.back());
        const auto widest = std::find(off.begin(), off.end(), "SelectObject 1 pen 3");
        ASSERT_NE(widest, off.end());
        ASSERT_TRUE(std::find(off.begin(), off.end(), "CreatePen 3 0 50 0x0000") != off.end());
        ASSERT_LT(widest + 2, off.end());
        const std::string dot = PointOf(*(widest + 1));
        EXPECT_EQ(PointOf(*(widest + 2)), dot) << "the dot is a stroke of no length";
        EXPECT_NE(std::find(vertices.begin(), vertices.end(), dot), vertices.end())
            << "the trace misses the coupler point at " << dot;
    }
}

TEST_F(TraceCouplerPoint, FittedToItsFrameTheTracePassesThroughTheCouplerPointsDot) {
    // At 144 dpi the picture is fitted to the frame (picture_place_test.cpp): the trace is
    // drawn at the scene's origin and scale.
    testport::SetLogicalDpi(144);
    dlg.SendMessage(WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
    Tick();
    const CallList calls = PaintCalls();
    testport::SetLogicalDpi(96);
    const Picture picture = Split(calls);
    ASSERT_GE(picture.trace.size(), 7u);
    EXPECT_EQ(picture.trace[1], "SetViewportOrgEx 1 -64 528");
    std::vector<std::string> vertices;
    for (const std::string& line : picture.trace) {
        if (line.rfind("MoveToEx 1 ", 0) == 0 || line.rfind("LineTo 1 ", 0) == 0) {
            vertices.push_back(PointOf(line));
        }
    }
    CallList pose = picture.after;
    EXPECT_NE(std::find(pose.begin(), pose.end(), "SetViewportOrgEx 1 -64 528"), pose.end());
    const auto widest = std::find(pose.begin(), pose.end(), "SelectObject 1 pen 3");
    ASSERT_LT(widest + 2, pose.end());
    const std::string dot = PointOf(*(widest + 1));
    EXPECT_NE(std::find(vertices.begin(), vertices.end(), dot), vertices.end())
        << "the trace misses the coupler point at " << dot;
}

TEST_F(TraceCouplerPoint, PathFollowsLen1AndLen2AtTheNextTick) {
    dlg.SendMessage(WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
    Tick();
    ASSERT_FALSE(Access::Trace(dlg).IsEmpty());
    const struct {
        const char* name;
        int len1;
        int len2;
    } changes[] = {{"Len 1", 9, 20}, {"Len 2", 9, 24}, {"both", 2, 21}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        Access::Len1(dlg).SetPos(change.len1);
        Access::Len2(dlg).SetPos(change.len2);
        Tick();
        CouplerTrace expected;
        expected.Follow(change.len1, change.len2);
        ASSERT_EQ(Access::Trace(dlg).Path().size(), expected.Path().size());
        for (std::size_t i = 0; i < expected.Path().size(); ++i) {
            ASSERT_EQ(Access::Trace(dlg).Path()[i].x, expected.Path()[i].x) << i;
            ASSERT_EQ(Access::Trace(dlg).Path()[i].y, expected.Path()[i].y) << i;
        }
    }
}

using CopyPicture = BehaviourTest;

TEST_F(CopyPicture, AsksThePortToCopyTheDrawingArea) {
    // The test port's frame is the template's {7, 40, 330, 211} dialog units at two pixels a
    // unit, x 14 to 674, y 80 to 502; the drawing area is its inside: within its two-pixel
    // lines, and at the top below the middle of its 16-pixel caption line.
    const std::string area = "CopyWindowImageToClipboard " + Dialog() + " 16 90 672 500";
    for (const UINT command : {IDM_COPY_PICTURE, IDM_COPY_PICTURE + 0x3, IDM_COPY_PICTURE + 0xF}) {
        SCOPED_TRACE(std::to_string(command));
        testport::ClearCalls();
        dlg.SendMessage(WM_SYSCOMMAND, command, 0);
        EXPECT_TRUE(SameSequence(CallsWithoutDefaults(), {area}));
    }
    // With the trace on, and while running, the same area: what the window shows there.
    dlg.SendMessage(WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
    ClickButton(dlg, IDC_START);
    Tick();
    testport::ClearCalls();
    dlg.SendMessage(WM_SYSCOMMAND, IDM_COPY_PICTURE, 0);
    EXPECT_TRUE(SameSequence(CallsWithoutDefaults(), {area}));
}

}  // namespace
