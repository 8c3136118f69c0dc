// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The system menu's items on the test port and their commands: "Trace Coupler Point" turning
// its check mark and the path drawn behind the links, "Copy Picture" asking the port for the
// drawing area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/image_dc.h"
#include "platform/menu.h"
#include "platform/svg_dc.h"
#include "render/coupler_trace.h"
#include "render/pose_picture.h"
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
    // The trace's pen is its own: 3 logical units (0.3 mm) wide, blue RGB(0, 102, 204).
    const auto pen = std::find_if(paint.begin(), paint.end(), [](const std::string& call) {
        return call.rfind("CreatePen ", 0) == 0 && call.find(" 0 3 0xCC6600") != std::string::npos;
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
        EXPECT_EQ(t[2], "CreatePen 1 0 3 0xCC6600");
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

// The drawing calls on one context among calls, its handle's number written as "dc" and each
// pen selected as its style, width and colour, so that two pictures drawn alike read alike.
CallList CallsOn(const CallList& calls, const std::string& dc) {
    static const std::vector<std::string> kDrawing = {"SetMapMode", "SetViewportOrgEx", "MoveToEx",
                                                      "LineTo",     "DrawIcon",         "DrawText"};
    std::map<std::string, std::string> pens;  // number: "style width colour"
    CallList on;
    for (const std::string& call : calls) {
        const std::size_t space = call.find(' ');
        if (space == std::string::npos) continue;
        const std::string what = call.substr(0, space);
        const std::string rest = call.substr(space + 1);
        if (what == "CreatePen") {
            const std::size_t end = rest.find(' ');
            pens[rest.substr(0, end)] = rest.substr(end + 1);
        } else if (rest.rfind(dc + " ", 0) != 0) {
            continue;
        } else if (what == "SelectObject") {
            const std::string pen = rest.substr(dc.size() + 1);
            const auto known = pens.find(pen.substr(pen.find_last_of(' ') + 1));
            on.push_back("SelectObject dc " + (known != pens.end() && pen.rfind("pen ", 0) == 0
                                                   ? "pen " + known->second
                                                   : pen));
        } else if (std::find(kDrawing.begin(), kDrawing.end(), what) != kDrawing.end()) {
            on.push_back(what + " dc " + rest.substr(dc.size() + 1));
        }
    }
    return on;
}

// The calls drawPosePicture makes for request on a fresh picture of the kind given.
template <class PictureDC>
CallList ReferenceDrawing(const PictureRequest& request, PictureDC& dc) {
    testport::ClearCalls();
    drawPosePicture(dc, request);
    return CallsOn(testport::Calls(), N(dc.GetSafeHdc()));
}

struct CopyCase {
    const char* name;
    bool trace;
    bool labels;
    bool run;  // Start pressed: the slider moves on after the pose is solved
};

const CopyCase kCopyCases[] = {
    {"the opening pose", false, false, false},
    {"with the trace of H and K", true, false, false},
    {"with the letters, running", false, true, true},
    {"with both", true, true, false},
};

TEST_F(CopyPicture, PutsThePoseShownDrawnAsVeltoPoseDrawsItAtTwiceTheAreaAsBitmapAndDocument) {
    for (const CopyCase& c : kCopyCases) {
        SCOPED_TRACE(c.name);
        if (c.trace != Access::TraceOn(dlg)) dlg.SendMessage(WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
        if (c.labels != Access::LabelPoints(dlg))
            dlg.SendMessage(WM_SYSCOMMAND, IDM_LABEL_POINTS, 0);
        running = false;
        if (c.run) ClickButton(dlg, IDC_START);
        Access::Speed(dlg).SetPos(100);
        Tick();
        // Solved at this angle; running, the slider is 10 degrees on.
        const int shown = c.run ? Access::Angle(dlg).GetPos() - 10 : Access::Angle(dlg).GetPos();
        testport::ClearCalls();
        dlg.SendMessage(WM_SYSCOMMAND, IDM_COPY_PICTURE + 0x5, 0);
        const CallList calls = testport::Calls();
        // The drawing area (16, 90)-(672, 500) is 656 x 410 pixels: the picture 1312 x 820,
        // drawn at 185 dpi, the largest whole step of 96 that fits 680 x 420 in it.
        const auto image = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("CreateImageContext ", 0) == 0;
        });
        const auto document = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("CreateDocumentContext ", 0) == 0;
        });
        ASSERT_NE(image, calls.end());
        ASSERT_NE(document, calls.end());
        const std::string i = image->substr(19, image->find(' ', 19) - 19);
        const std::string d = document->substr(22, document->find(' ', 22) - 22);
        EXPECT_EQ(*image, "CreateImageContext " + i + " 1312 820 0xFFFFFF 185");
        EXPECT_EQ(*document, "CreateDocumentContext " + d +
                                 " 1312 820 0xFFFFFF 185 Velto pose: ANGLE " +
                                 std::to_string(shown) + ", LEN1 5, LEN2 20");
        const auto copy = std::find(calls.begin(), calls.end(),
                                    "CopyPictureToClipboard " + Dialog() + " " + i + " " + d);
        ASSERT_NE(copy, calls.end()) << "the port was not asked with both pictures";
        // Both deleted after the port had them.
        for (const std::string& dc : {i, d}) {
            EXPECT_NE(std::find(copy, calls.end(), "DeleteDC " + dc), calls.end()) << dc;
        }
        const CallList drawnImage = CallsOn(CallList(calls.begin(), copy), i);
        const CallList drawnDocument = CallsOn(CallList(calls.begin(), copy), d);
        PictureRequest request;
        request.angle = shown;
        request.len1 = 5;
        request.len2 = 20;
        request.width = 1312;
        request.height = 820;
        request.trace = c.trace;
        request.labels = c.labels;
        CImageDC referenceImage(1312, 820, kPictureBackground, 1.0, 185);
        const CallList expectedImage = ReferenceDrawing(request, referenceImage);
        CSvgDC referenceDocument(1312, 820, kPictureBackground, 185);
        const CallList expectedDocument = ReferenceDrawing(request, referenceDocument);
        EXPECT_GE(drawnImage.size(), 50u);
        EXPECT_TRUE(SameSequence(drawnImage, expectedImage));
        EXPECT_TRUE(SameSequence(drawnDocument, expectedDocument));
        // The letters' pen (4 units, black) and the paths' pens (blue RGB(0, 102, 204) and
        // orange RGB(230, 120, 0), as COLORREF 0x00BBGGRR) as asked.
        const auto has = [&drawnImage](const std::string& pen) {
            return std::find(drawnImage.begin(), drawnImage.end(), "SelectObject dc pen " + pen) !=
                   drawnImage.end();
        };
        EXPECT_EQ(has("0 4 0xCC6600"), c.trace) << "H's path, blue";
        EXPECT_EQ(has("0 4 0x78E6"), c.trace) << "K's path, orange";
        EXPECT_EQ(has("0 4 0x0000"), c.labels) << "the letters";
    }
}

}  // namespace
