// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The real main window, offscreen, running for 100,000 ticks sent as timer messages: every
// slider value visited, every pose the tick stores checked against the solver and its
// invariants, and the process's memory the same at the end as after the first 1,000 ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "model/linkage.h"
#include "model/linkage_state.h"
#include "platform/qt/paint/window_surface.h"
#include "platform/qt/window/window_object.h"
#include "platform/win_api.h"
#include "res/resource.h"
#include "tests/dialog_driver.h"
#include "tests/reliability/live_blocks.h"
#include "tests/support/surface_probe.h"

namespace {

constexpr int kTicks = 100'000;
constexpr int kBaselineTick = 1'000;
constexpr int kAngleSteps = 721;     // 0 to 720
constexpr int kLengthSettings = 60;  // Len 1 1 to 10 by Len 2 20 to 25
constexpr int kSweepTicks = kAngleSteps * kLengthSettings;
constexpr int kSpeedHold = 7;    // ticks at each Speed once the sweep is done
constexpr int kPaintEvery = 10;  // ticks between rounds of event processing
constexpr int kMaxEventRounds = 1000;

// Stored coordinates below 128 are within 3.8e-6 of exact; 1e-4 covers lengths formed from
// two of them with the coupler angle's rounding carried along the 60-long coupler.
constexpr double kLengthTolerance = 1e-4;
// Memory may differ by page granularity, by the allocator's bins and by the toolkit's painting
// thread pool, which starts and retires worker threads on its own clock, more of them on a
// loaded machine (seen: +226 KB of heap and +784 KiB resident with other tests running);
// never by a per-tick amount: beyond the pool workers' share (below), a block every 1,500
// ticks, 10 bytes of heap or 20 bytes of resident memory a tick, would show.
constexpr long kLiveBlockTolerance = 64;
// A worker of that pool holds memory of its own while it lives (seen over 74 runs with 3 to 9
// more workers at the end: 8 blocks, about 24 KB of heap and about 34 KiB resident each):
// each tolerance grows by a worker's share for each worker more at the end, so that a machine
// with more cores, which starts more of them, needs no more slack for anything else.
constexpr long kBlocksPerWorker = 8;
constexpr long kHeapBytesPerWorker = 32 * 1024;
constexpr long kResidentKiBPerWorker = 64;
constexpr long kHeapToleranceBytes = 1024 * 1024;
constexpr long kResidentToleranceKiB = 2048;

constexpr Point kRockerPivot{30, 25};
constexpr Point kFollowerPivot{60, -10};

double Distance(Point a, Point b) {
    return std::hypot(double{a.x} - b.x, double{a.y} - b.y);
}

bool AllFinite(const LinkageState& s) {
    for (float f : {s.crankPivot.x, s.crankPivot.y, s.crankPin.x, s.crankPin.y, s.rockerEnd.x,
                    s.rockerEnd.y, s.couplerPoint.x, s.couplerPoint.y, s.followerTip.x,
                    s.followerTip.y, s.couplerAngle, s.followerAngle}) {
        if (!std::isfinite(f)) return false;
    }
    return true;
}

// The solver's invariants for one stored pose; the empty string when all hold.
std::string BrokenInvariant(const LinkageState& s, int len1, int len2) {
    auto near = [](double a, double b) { return std::abs(a - b) <= kLengthTolerance; };
    if (!AllFinite(s)) return "a field is not finite";
    if (!(s.crankPivot == Point{})) return "the crank pivot moved";
    if (!near(Distance(s.crankPivot, s.crankPin), len1)) return "|OP| is not Len 1";
    if (!near(Distance(kRockerPivot, s.rockerEnd), len2)) return "|QG| is not Len 2";
    if (!near(Distance(s.crankPin, s.rockerEnd), 30)) return "|PG| is not 30";
    const Point onCoupler{static_cast<float>(s.crankPin.x + 60 * std::cos(s.couplerAngle)),
                          static_cast<float>(s.crankPin.y + 60 * std::sin(s.couplerAngle))};
    if (!near(Distance(onCoupler, s.couplerPoint), 0)) return "H is not 60 along the coupler";
    if (!near(Distance(kFollowerPivot, s.followerTip), 40)) return "|TK| is not 40";
    if (s.followerTip.y < kFollowerPivot.y) return "K is below T";
    // K on the line through T and H: the cross product of T->K and T->H, over |TH|.
    const double tkx = double{s.followerTip.x} - kFollowerPivot.x;
    const double tky = double{s.followerTip.y} - kFollowerPivot.y;
    const double thx = double{s.couplerPoint.x} - kFollowerPivot.x;
    const double thy = double{s.couplerPoint.y} - kFollowerPivot.y;
    if (std::abs(tkx * thy - tky * thx) / std::hypot(thx, thy) > kLengthTolerance) {
        return "K is off the line through T and H";
    }
    return {};
}

struct Memory {
    long liveBlocks;
    long heapBytes;
    long residentKiB;
    long threads;
};

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        running = false;
        ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
        // Only the ticks this test sends run: none comes from the dialog's own timer.
        dlg.KillTimer(ID_TIMER_ANIMATE);
        dlg.ShowWindow(SW_SHOW);
        window = velto::qt::WidgetOf(dlg.GetSafeHwnd());
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        dlg.DestroyWindow();
        running = false;
    }

    int Pos(int id) { return static_cast<int>(dlg.GetDlgItem(id)->SendMessage(TBM_GETPOS)); }
    void SetPos(int id, int pos) { dlg.GetDlgItem(id)->SendMessage(TBM_SETPOS, TRUE, pos); }
    void Click(int id) { ClickButton(dlg, id); }
    // Lets the toolkit paint what the ticks invalidated (a tick that changes no pixel paints
    // nothing on the screen); true once nothing is left to paint.
    bool Paint() {
        const velto::qt::WindowSurface& surface =
            *velto::qt::WindowObject::fromHandle(dlg.GetSafeHwnd())->surface();
        for (int round = 0; round < kMaxEventRounds && velto::qt::SurfaceProbe::needsPaint(surface);
             ++round) {
            QApplication::processEvents();
        }
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        return !velto::qt::SurfaceProbe::needsPaint(surface);
    }
    Memory Measure() {
        Paint();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return {LiveNewBlocks(), static_cast<long>(HeapBytesInUse()), ResidentKiB(), ThreadCount()};
    }

    CLinkageDlg dlg;
    QWidget* window = nullptr;
};

TEST_F(Soak, HundredThousandTicksKeepEveryPoseSoundAndMemoryFlat) {
    // Coverage is kept in storage made up front, so that the test's own bookkeeping does not
    // show in the memory figures.
    std::vector<char> angles(kAngleSteps), speeds(301), len1s(11), len2s(26);
    std::vector<char> solved(kAngleSteps * kLengthSettings);
    Memory baseline{};
    int failures = 0;

    SetPos(IDC_SLIDER_ANGLE, 0);
    Click(IDC_START);
    ASSERT_TRUE(running);
    for (int tick = 0; tick < kTicks; ++tick) {
        // First each of the 60 length settings for one whole sweep of the angle at one degree
        // a tick (Speed 10 to 19); then every Speed in turn, the lengths still stepping, the
        // crank stopped and restarted now and then, the Angle slider set directly, as a drag.
        const int setting = (tick / kAngleSteps) % kLengthSettings;
        SetPos(IDC_SLIDER_LEN2, 20 + setting / 10);
        SetPos(IDC_SLIDER_LEN1, 1 + setting % 10);
        if (tick < kSweepTicks) {
            SetPos(IDC_SLIDER_SPEED, 10 + tick % 10);
        } else {
            SetPos(IDC_SLIDER_SPEED, (tick / kSpeedHold) % 301);
            if (tick % 5'000 == 0) Click(IDC_STOP);
            if (tick % 5'000 == 50) Click(IDC_START);
            if (tick % 997 == 0) SetPos(IDC_SLIDER_ANGLE, (tick / 997 * 173) % kAngleSteps);
        }

        const int angle = Pos(IDC_SLIDER_ANGLE);
        const int speed = Pos(IDC_SLIDER_SPEED);
        const int len1 = Pos(IDC_SLIDER_LEN1);
        const int len2 = Pos(IDC_SLIDER_LEN2);
        const bool wasRunning = running;
        dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0);

        angles.at(angle) = 1;
        speeds.at(speed) = 1;
        len1s.at(len1) = 1;
        len2s.at(len2) = 1;
        solved.at((angle * 6 + len2 - 20) * 10 + len1 - 1) = 1;

        LinkageState expected;
        SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), expected);
        const int advanced = wasRunning ? std::min(AdvanceAngle(angle, speed), kAngleWrap) : angle;
        const std::string broken = BrokenInvariant(g_linkageState, len1, len2);
        if (!(g_linkageState == expected) || !broken.empty() || Pos(IDC_SLIDER_ANGLE) != advanced) {
            ADD_FAILURE() << "tick " << tick << " at " << angle << ", " << len1 << ", " << len2
                          << " speed " << speed << ": "
                          << (broken.empty() ? "pose or advance differs" : broken);
            if (++failures == 10) return;
        }

        if (tick % kPaintEvery == 0) {
            ASSERT_TRUE(Paint()) << "no paint after tick " << tick;
        }
        if (tick + 1 == kBaselineTick) baseline = Measure();
    }
    const Memory end = Measure();

    auto count = [](const std::vector<char>& seen) {
        return std::count(seen.begin(), seen.end(), 1);
    };
    EXPECT_EQ(count(angles), 721);
    EXPECT_EQ(count(speeds), 301);
    EXPECT_EQ(count(len1s), 10);
    EXPECT_EQ(count(len2s), 6);
    EXPECT_EQ(count(solved), 43'260);

    std::printf(
        "memory at tick %d: %ld live blocks, %ld heap bytes, %ld KiB resident, %ld threads\n",
        kBaselineTick, baseline.liveBlocks, baseline.heapBytes, baseline.residentKiB,
        baseline.threads);
    std::printf(
        "memory at tick %d: %ld live blocks, %ld heap bytes, %ld KiB resident, %ld threads\n",
        kTicks, end.liveBlocks, end.heapBytes, end.residentKiB, end.threads);
    const long moreWorkers = std::max(0L, end.threads - baseline.threads);
    EXPECT_LE(end.liveBlocks - baseline.liveBlocks,
              kLiveBlockTolerance + kBlocksPerWorker * moreWorkers)
        << moreWorkers << " more pool workers";
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks in quarantine and has its own heap: there the
    // resident size grows by design and the C heap's figure is not kept.
    EXPECT_LE(end.heapBytes - baseline.heapBytes,
              kHeapToleranceBytes + kHeapBytesPerWorker * moreWorkers)
        << moreWorkers << " more pool workers";
    EXPECT_LE(end.residentKiB - baseline.residentKiB,
              kResidentToleranceKiB + kResidentKiBPerWorker * moreWorkers)
        << moreWorkers << " more pool workers";
#endif
}

}  // namespace
