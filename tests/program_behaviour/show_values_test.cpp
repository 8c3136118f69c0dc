// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// "Show Values" on the test port: the readout drawn last in each paint, in the drawing area's
// top-left corner, following the sliders tick by tick, marked when the transmission angle
// leaves 40 to 140 degrees, and the frame's accessible description.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "model/transmission_angle.h"
#include "tests/program_behaviour/behaviour_fixture.h"

namespace {

namespace testport = velto::testport;
using Access = LinkageDlgTestAccess;
using ShowValues = BehaviourTest;

struct ReadoutCase {
    const char* name;
    int angle;
    int len1;
    int len2;
    int speed;
    const char* readout;  // as the port records it, line breaks as "\n"
};

// Degrees as UTF-8: "\xc2\xb0"; the en dash "\xe2\x80\x93". The transmission angles, from the
// poses velto-pose --json prints and Q (30, 25): 89.9993, 81.3612, 157.1735, 140.4253, 133.6967.
const ReadoutCase kCases[] = {
    {"the opening values", 90, 5, 20, 30,
     "Angle 90\xc2\xb0\\nLen 1 5\\nLen 2 20\\nSpeed 3\xc2\xb0 a tick\\nTransmission angle "
     "90.0\xc2\xb0"},
    {"Speed's whole degrees", 400, 3, 25, 299,
     "Angle 400\xc2\xb0\\nLen 1 3\\nLen 2 25\\nSpeed 29\xc2\xb0 a tick\\nTransmission angle "
     "81.4\xc2\xb0"},
    {"past 140 degrees: LEN1 10, LEN2 20 at ANGLE 220 (157.174)", 220, 10, 20, 0,
     "Angle 220\xc2\xb0\\nLen 1 10\\nLen 2 20\\nSpeed 0\xc2\xb0 a tick\\nTransmission angle "
     "157.2\xc2\xb0\\n(!) outside 40\xc2\xb0\xe2\x80\x93"
     "140\xc2\xb0"},
    {"just past 140 degrees at ANGLE 180", 180, 10, 20, 10,
     "Angle 180\xc2\xb0\\nLen 1 10\\nLen 2 20\\nSpeed 1\xc2\xb0 a tick\\nTransmission angle "
     "140.4\xc2\xb0\\n(!) outside 40\xc2\xb0\xe2\x80\x93"
     "140\xc2\xb0"},
    {"inside the rule at ANGLE 170", 170, 10, 20, 10,
     "Angle 170\xc2\xb0\\nLen 1 10\\nLen 2 20\\nSpeed 1\xc2\xb0 a tick\\nTransmission angle "
     "133.7\xc2\xb0"},
};

TEST_F(ShowValues, TheReadoutFollowsTheSlidersAndMarksAnAngleOutsideTheRule) {
    const std::string frame = N(dlg.GetDlgItem(IDC_STATIC)->GetSafeHwnd());
    dlg.SendMessage(WM_SYSCOMMAND, IDM_SHOW_VALUES, 0);
    for (const ReadoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Access::Angle(dlg).SetPos(c.angle);
        Access::Len1(dlg).SetPos(c.len1);
        Access::Len2(dlg).SetPos(c.len2);
        Access::Speed(dlg).SetPos(c.speed);
        testport::ClearCalls();
        Tick();
        // The description changes at the tick, with the text the paint draws.
        EXPECT_TRUE(SameSequence(CallsStartingWith({"SetAccessibleDescription "}),
                                 {"SetAccessibleDescription " + frame + " " + c.readout}));
        const CallList paint = PaintCalls();
        // Last in the paint, under MM_TEXT (1) at the client's origin: the drawing area
        // (16, 90)-(672, 500) four pixels in.
        ASSERT_GE(paint.size(), 4u);
        const std::size_t n = paint.size();
        EXPECT_EQ(paint[n - 4].rfind("SetMapMode 1 1", 0), 0u) << paint[n - 4];
        EXPECT_EQ(paint[n - 3], "SetViewportOrgEx 1 0 0");
        EXPECT_EQ(paint[n - 2], std::string("DrawText 1 20 94 668 496 ") + c.readout);
        EXPECT_EQ(paint[n - 1].rfind("EndPaint ", 0), 0u) << paint[n - 1];
    }
    // The figures the marks stand for, from the pose the solver gives.
    LinkageState pose;
    SolveLinkage(220, 10, 20, pose);
    EXPECT_NEAR(TransmissionAngle(pose), 157.174, 0.0005);
    EXPECT_TRUE(TransmissionAngleOutsideLimits(TransmissionAngle(pose)));
    SolveLinkage(170, 10, 20, pose);
    EXPECT_FALSE(TransmissionAngleOutsideLimits(TransmissionAngle(pose)));
    EXPECT_TRUE(TransmissionAngleOutsideLimits(39.999));
    EXPECT_FALSE(TransmissionAngleOutsideLimits(40));
    EXPECT_FALSE(TransmissionAngleOutsideLimits(140));
    EXPECT_TRUE(TransmissionAngleOutsideLimits(140.001));
}

TEST_F(ShowValues, WhileRunningEachTickShowsTheAngleItsPoseWasSolvedAt) {
    dlg.SendMessage(WM_SYSCOMMAND, IDM_SHOW_VALUES, 0);
    Access::Angle(dlg).SetPos(100);
    Access::Speed(dlg).SetPos(50);  // 5 degrees a tick
    ClickButton(dlg, IDC_START);
    for (const int angle : {100, 105, 110}) {
        SCOPED_TRACE(angle);
        Tick();
        const CallList paint = PaintCalls();
        const auto text = std::find_if(paint.begin(), paint.end(), [](const std::string& call) {
            return call.rfind("DrawText ", 0) == 0;
        });
        ASSERT_NE(text, paint.end());
        EXPECT_NE(text->find(" Angle " + std::to_string(angle) + "\xc2\xb0\\n"), std::string::npos)
            << *text;
    }
}

TEST_F(ShowValues, OffThereIsNoTextAndTheDescriptionIsCleared) {
    const std::string frame = N(dlg.GetDlgItem(IDC_STATIC)->GetSafeHwnd());
    Tick();
    const CallList off = PaintCalls();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off again");
        testport::ClearCalls();
        dlg.SendMessage(WM_SYSCOMMAND, IDM_SHOW_VALUES, 0);
        Tick();
        const CallList described = CallsStartingWith({"SetAccessibleDescription "});
        ASSERT_EQ(described.size(), 1u);
        EXPECT_EQ(described[0] == "SetAccessibleDescription " + frame + " ", !on) << described[0];
        const CallList paint = PaintCalls();
        const bool drawsText = std::any_of(paint.begin(), paint.end(), [](const std::string& c) {
            return c.rfind("DrawText ", 0) == 0;
        });
        EXPECT_EQ(drawsText, on);
        if (!on) {
            EXPECT_TRUE(SameSequence(paint, off));
        }
    }
    // Off, a tick describes nothing.
    testport::ClearCalls();
    Tick();
    EXPECT_TRUE(CallsStartingWith({"SetAccessibleDescription "}).empty());
}

}  // namespace
