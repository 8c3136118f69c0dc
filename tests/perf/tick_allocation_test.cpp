// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The real main window, offscreen, running: its ticks and paints make no heap allocation in
// our own code (the window layer, the dialog, the renderer, the solver).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <memory>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "platform/qt/window/window_object.h"
#include "platform/win_api.h"
#include "res/resource.h"
#include "tests/dialog_driver.h"
#include "tests/perf/allocation_counter.h"

namespace {

constexpr int kWarmUpTicks = 20;
constexpr int kMeasuredTicks = 200;
constexpr int kMeasuredRepaints = 50;
constexpr int kMaxEventRounds = 1000;

class RunningDialog : public ::testing::Test {
protected:
    void SetUp() override {
        running = false;
        ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
        window = velto::qt::WidgetOf(dlg.GetSafeHwnd());
        ASSERT_NE(window, nullptr);
        window->installEventFilter(&counter);
        ClickButton(dlg, IDC_START);
        ASSERT_TRUE(running);
        for (int i = 0; i < kWarmUpTicks; ++i) TickAndPaint();
    }
    void TearDown() override {
        AllocationCounter::Disarm();
        dlg.DestroyWindow();
        running = false;
    }

    // One tick as the timer delivers it, then the event processing that paints what it
    // invalidated.
    void TickAndPaint() {
        dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0);
        ProcessUntilPainted(counter, kMaxEventRounds);
    }

    CLinkageDlg dlg;
    QWidget* window = nullptr;
    PaintCounter counter;
};

TEST(AllocationCounterTest, ChargesOurAllocationsToUsAndTheToolkitsToTheToolkit) {
    AllocationCounter::Arm();
    auto ours = std::make_unique<int>(1);
    const QObject toolkits;  // its private part is made inside QtCore
    AllocationCounter::Disarm();
    EXPECT_EQ(AllocationCounter::Ours(), 1u);
    EXPECT_GE(AllocationCounter::Toolkit(), 1u);
    EXPECT_EQ(*ours, 1);
}

TEST_F(RunningDialog, TicksAndTheirPaintsAllocateNothingInOurCode) {
    const int paintsBefore = counter.paints;
    AllocationCounter::Arm();
    for (int i = 0; i < kMeasuredTicks; ++i) TickAndPaint();
    AllocationCounter::Disarm();

    EXPECT_GE(counter.paints - paintsBefore, kMeasuredTicks);
    EXPECT_EQ(AllocationCounter::Ours(), 0u) << "first one from:\n"
                                             << AllocationCounter::FirstOfOurs();
    RecordProperty("toolkit_allocations", static_cast<int>(AllocationCounter::Toolkit()));
}

TEST_F(RunningDialog, WholeWindowRepaintsAllocateNothingInOurCode) {
    AllocationCounter::Arm();
    for (int i = 0; i < kMeasuredRepaints; ++i) window->repaint();
    AllocationCounter::Disarm();

    EXPECT_EQ(AllocationCounter::Ours(), 0u) << "first one from:\n"
                                             << AllocationCounter::FirstOfOurs();
    RecordProperty("toolkit_allocations", static_cast<int>(AllocationCounter::Toolkit()));
}

}  // namespace
