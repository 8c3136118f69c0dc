// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The animation on the test port: the sliders as the window opens, the timer, a tick stopped
// and running, Start and Stop, the wrap at 720, the Speed steps, and the tick's order read
// from the calls the dialog made of the port.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "tests/program_behaviour/behaviour_fixture.h"

namespace {

using Access = LinkageDlgTestAccess;
using Animation = BehaviourTest;

TEST_F(Animation, SlidersOpenAtTheirStartingPositionsAndRanges) {
    const struct {
        const char* name;
        CSliderCtrl& slider;
        int min, max, pos;
    } sliders[] = {
        {"Angle", Access::Angle(dlg), 0, 720, 90},
        {"Speed", Access::Speed(dlg), 0, 300, 30},
        {"Len 2", Access::Len2(dlg), 20, 25, 20},
        {"Len 1", Access::Len1(dlg), 1, 10, 5},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.slider.GetRangeMin(), s.min);
        EXPECT_EQ(s.slider.GetRangeMax(), s.max);
        EXPECT_EQ(s.slider.GetPos(), s.pos);
    }
    EXPECT_FALSE(running);
}

// The caption and the taskbar button get the icon at the small size (SM_CXSMICON, 16 on the
// test port), the Alt+Tab switcher at the standard one; on Windows each is the icon's own
// image of that size (the test port, as Qt, keeps one handle for every size).
TEST(WindowIcons, TheBigIconIsTheStandardSizeAndTheSmallOneItsOwnImage) {
    velto::testport::ClearCalls();
    CLinkageDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    EXPECT_TRUE(
        SameSequence(CallsStartingWith({"LoadIcon 128"}), {"LoadIcon 128", "LoadIcon 128 16"}));
    const HICON big = velto::testport::WindowIcon(dlg.GetSafeHwnd(), true);
    const HICON small = velto::testport::WindowIcon(dlg.GetSafeHwnd(), false);
    EXPECT_NE(big, nullptr);
    EXPECT_NE(small, nullptr);
    dlg.DestroyWindow();
}

TEST(AnimationTimer, IsSetAt40MillisecondsWhenTheWindowOpens) {
    CLinkageDlg dlg;
    velto::testport::ClearCalls();
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    const std::string timer = "SetTimer " + N(dlg.GetSafeHwnd()) + " 103 40";
    EXPECT_TRUE(SameSequence(CallsStartingWith({"SetTimer ", "KillTimer "}), {timer}));
    dlg.DestroyWindow();
}

TEST_F(Animation, StoppedTickSolvesTheSlidersPoseAndMovesNothing) {
    const struct {
        const char* name;
        int setAngle, setLen1, setLen2, setSpeed;  // -1: leave the slider as it is
        int angle, len1, len2;                     // the pose the tick must solve
    } cases[] = {
        {"starting positions", -1, -1, -1, -1, 90, 5, 20},
        // Speed has no effect while stopped.
        {"sliders moved take effect on the next tick", 207, 10, 25, 300, 207, 10, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setAngle >= 0) Access::Angle(dlg).SetPos(c.setAngle);
        if (c.setLen1 >= 0) Access::Len1(dlg).SetPos(c.setLen1);
        if (c.setLen2 >= 0) Access::Len2(dlg).SetPos(c.setLen2);
        if (c.setSpeed >= 0) Access::Speed(dlg).SetPos(c.setSpeed);
        Tick();
        LinkageState expected{};
        SolveLinkage(c.angle, static_cast<float>(c.len1), static_cast<float>(c.len2), expected);
        EXPECT_EQ(g_linkageState, expected);
        EXPECT_EQ(Access::Angle(dlg).GetPos(), c.angle);
    }
}

TEST_F(Animation, StartTurnsTheCrankAndThePictureLagsOneTick) {
    ClickButton(dlg, IDC_START);
    EXPECT_TRUE(running);
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        Tick();
        shown.push_back(Access::Angle(dlg).GetPos());
        // The pose drawn is the one solved before the advance: 3 degrees behind the slider.
        LinkageState expected{};
        SolveLinkage(shown.back() - 3, 5, 20, expected);
        EXPECT_EQ(g_linkageState, expected);
    }
    EXPECT_EQ(shown, (std::vector<int>{93, 96, 99}));
    ClickButton(dlg, IDC_STOP);
    EXPECT_FALSE(running);
    Tick();
    EXPECT_EQ(Access::Angle(dlg).GetPos(), 99);
}

TEST_F(Animation, StartAndStopAreIdempotent) {
    ClickButton(dlg, IDC_STOP);
    EXPECT_FALSE(running);
    ClickButton(dlg, IDC_START);
    ClickButton(dlg, IDC_START);
    EXPECT_TRUE(running);
    ClickButton(dlg, IDC_STOP);
    ClickButton(dlg, IDC_STOP);
    EXPECT_FALSE(running);
}

// Start and Stop pressed again and again, a tick after each press: the angle the slider shows.
TEST_F(Animation, StartPressedTwiceTurnsAtOneSpeedAndStopPressedTwiceHolds) {
    const struct {
        const char* name;
        int button;
        int angle;  // after the tick that follows the press
    } steps[] = {
        {"Stop while stopped", IDC_STOP, 90}, {"Start", IDC_START, 93},
        {"Start again", IDC_START, 96},       {"Stop", IDC_STOP, 96},
        {"Stop again", IDC_STOP, 96},         {"Start after two Stops", IDC_START, 99},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ClickButton(dlg, step.button);
        Tick();
        EXPECT_EQ(Access::Angle(dlg).GetPos(), step.angle);
    }
}

struct WrapCase {
    const char* name;
    int start;
    int speed;
    std::vector<int> positions;  // after each tick
};

const WrapCase kWrapCases[] = {
    {"speed 30 rests on 720 then wraps", 714, 30, {717, 720, 0, 3}},
    {"a degree a tick passes 719 and wraps only from 720", 718, 10, {719, 720, 0, 1}},
    {"speed 30 from 716 is clamped to 720 after 719", 716, 30, {719, 720, 0, 3}},
    {"speed 70 is clamped to 720 then wraps", 714, 70, {720, 0, 7}},
    {"speed 9 stands still", 100, 9, {100, 100}},
    {"slow crank at 720 wraps and stays", 720, 5, {0, 0}},
    {"speed 300 turns 30 a tick", 0, 300, {30, 60, 90}},
};

TEST_F(Animation, RunningTicksAdvanceClampAndWrapTheAngleSlider) {
    ClickButton(dlg, IDC_START);
    for (const auto& c : kWrapCases) {
        SCOPED_TRACE(c.name);
        Access::Angle(dlg).SetPos(c.start);
        Access::Speed(dlg).SetPos(c.speed);
        std::vector<int> got;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            Tick();
            got.push_back(Access::Angle(dlg).GetPos());
        }
        EXPECT_EQ(got, c.positions);
    }
}

TEST_F(Animation, AngleWrapsFrom720ToZeroOnTheNextTick) {
    ClickButton(dlg, IDC_START);
    Access::Angle(dlg).SetPos(717);
    Tick();
    EXPECT_EQ(Access::Angle(dlg).GetPos(), 720) << "Angle 717 + 3";
    // The tick at 720 solves the pose at 720, then wraps.
    Tick();
    EXPECT_EQ(Access::Angle(dlg).GetPos(), 0);
    LinkageState at720{};
    SolveLinkage(720, 5, 20, at720);
    EXPECT_EQ(g_linkageState, at720);
    Tick();
    EXPECT_EQ(Access::Angle(dlg).GetPos(), 3);
}

struct SpeedCase {
    int speed;
    int degrees;  // a tick: Speed / 10, whole degrees
};

// Speed 10..300 turns 1..30 whole degrees a tick; the part of a tenth is dropped.
const SpeedCase kSpeedCases[] = {
    {0, 0},  {9, 0},    {10, 1},   {15, 1},   {19, 1},   {20, 2},   {30, 3},
    {99, 9}, {100, 10}, {155, 15}, {250, 25}, {299, 29}, {300, 30},
};

class SpeedSteps : public BehaviourFixture<::testing::TestWithParam<SpeedCase>> {};

TEST_P(SpeedSteps, EachTickTurnsTheCrankBySpeedOverTenWholeDegrees) {
    const SpeedCase& c = GetParam();
    Access::Angle(dlg).SetPos(100);
    Access::Speed(dlg).SetPos(c.speed);
    ClickButton(dlg, IDC_START);
    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        Tick();
        EXPECT_EQ(Access::Angle(dlg).GetPos(), 100 + tick * c.degrees);
    }
}

INSTANTIATE_TEST_SUITE_P(Speed, SpeedSteps, ::testing::ValuesIn(kSpeedCases),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) {
                             return "Speed" + std::to_string(info.param.speed);
                         });

// What one tick asks of the port, in order: the sliders read for the pose (Len 2, Len 1,
// Angle), the Angle slider advanced while running (Angle and Speed read, Angle set), the
// drawing area invalidated with erasing, then the dialog's default processing of WM_TIMER.
struct TickStep {
    const char* step;
    int control;  // 0: the dialog
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

constexpr int kDialog = 0;
constexpr UINT kInvalidate = 0;  // the drawing area invalidated, not a message

// The test port's client area is the template's 402 x 258 dialog units at two pixels a unit,
// 804 x 516; the drawing area lies 5, 70, 100 and 5 pixels inside it: (5, 70)-(704, 511).
const TickStep kStoppedTick[] = {
    {"solve: Len 2", IDC_SLIDER_LEN2, TBM_GETPOS, 0, 0},
    {"solve: Len 1", IDC_SLIDER_LEN1, TBM_GETPOS, 0, 0},
    {"solve: Angle", IDC_SLIDER_ANGLE, TBM_GETPOS, 0, 0},
    {"invalidate the drawing area", kDialog, kInvalidate, 0, 0},
    {"default processing", kDialog, WM_TIMER, ID_TIMER_ANIMATE, 0},
};

const TickStep kRunningTick[] = {
    {"solve: Len 2", IDC_SLIDER_LEN2, TBM_GETPOS, 0, 0},
    {"solve: Len 1", IDC_SLIDER_LEN1, TBM_GETPOS, 0, 0},
    {"solve: Angle", IDC_SLIDER_ANGLE, TBM_GETPOS, 0, 0},
    {"advance: Angle", IDC_SLIDER_ANGLE, TBM_GETPOS, 0, 0},
    {"advance: Speed", IDC_SLIDER_SPEED, TBM_GETPOS, 0, 0},
    {"advance: Angle 90 + 3", IDC_SLIDER_ANGLE, TBM_SETPOS, TRUE, 93},
    {"invalidate the drawing area", kDialog, kInvalidate, 0, 0},
    {"default processing", kDialog, WM_TIMER, ID_TIMER_ANIMATE, 0},
};

class TickOrder : public BehaviourTest {
protected:
    // The port's lines for a table of steps.
    CallList Expected(const std::vector<TickStep>& steps) {
        CallList lines;
        for (const TickStep& s : steps) {
            const std::string window = s.control == kDialog ? Dialog() : Control(s.control);
            if (s.message == kInvalidate) {
                // The inside of the picture's frame on the test port (picture_place_test.cpp
                // derives it from the template).
                lines.push_back("InvalidateRect " + window + " 16 90 672 500 erase");
                continue;
            }
            char message[16];
            std::snprintf(message, sizeof message, "0x%04X", s.message);
            lines.push_back("CallDefaultProcedure " + window + " " + message + " " +
                            std::to_string(s.wParam) + " " + std::to_string(s.lParam));
        }
        return lines;
    }
};

TEST_F(TickOrder, AStoppedTickReadsTheSlidersForThePoseThenInvalidatesTheDrawingArea) {
    velto::testport::ClearCalls();
    Tick();
    EXPECT_TRUE(SameSequence(velto::testport::Calls(),
                             Expected({std::begin(kStoppedTick), std::end(kStoppedTick)})));
}

TEST_F(TickOrder, ARunningTickSolvesThenAdvancesTheAngleThenInvalidates) {
    ClickButton(dlg, IDC_START);
    velto::testport::ClearCalls();
    Tick();
    EXPECT_TRUE(SameSequence(velto::testport::Calls(),
                             Expected({std::begin(kRunningTick), std::end(kRunningTick)})));
    // Solved before the advance: the pose is the one at 90 degrees, not 93.
    LinkageState at90{};
    SolveLinkage(90, 5, 20, at90);
    EXPECT_EQ(g_linkageState, at90);
    // The picture waits for the repaint that the invalidation asked for.
    velto::testport::ClearCalls();
    EXPECT_TRUE(Paint());
    ASSERT_FALSE(velto::testport::Calls().empty());
    EXPECT_EQ(velto::testport::Calls().front(), "BeginPaint " + Dialog() + " dc 1");
}

}  // namespace
