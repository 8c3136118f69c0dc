// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Invalidation and paint sessions: erased, clipped to the region, WM_PAINT through the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "platform/image_dc.h"
#include "platform/paint_dc.h"
#include "platform/qt/paint/window_surface.h"
#include "platform/qt/window/window_object.h"
#include "tests/platform/qt_driver.h"
#include "tests/platform/recording_dialog.h"
#include "tests/platform/test_resources.h"
#include "tests/support/probes.h"

namespace {

// Checks what a dialog paints, when, and where, by counting its paint handler's log entries and
// reading pixels back. The fixture opens a dialog and waits for its first paint, so each test
// starts from a window already drawn and compares against the background colour recorded then.
// Tests put their own drawing into onPaint, trigger a paint by invalidating, by a toolkit repaint
// or by sending the message directly, and then look at the count, the session or the pixels.
int Paints(const MessageLog& log) {
    return static_cast<int>(std::count(log.begin(), log.end(), "Derived OnPaint"));
}

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create(kTestDialogId));
        widget = velto::qt::WidgetOf(dlg.GetSafeHwnd());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        // Exposure alone does not show that the handler has run; later counts need this first
        // paint behind them.
        QTRY_VERIFY(Paints(dlg.log) > 0);
        background = velto::qt::DialogBackground(dlg.GetSafeHwnd());
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // What the window shows, from its backing store (a grab would paint it afresh).
    QColor Shown(QPoint p) const {
        return widget->screen()->grabWindow(widget->winId()).toImage().pixelColor(p);
    }

    void RepaintAndWait(const CRect& rect) {
        // Taken before invalidating, because the paint arrives later, from the event loop that the
        // wait below keeps running.
        const int before = Paints(dlg.log);
        dlg.InvalidateRect(&rect, TRUE);
        QTRY_VERIFY(Paints(dlg.log) > before);
    }

    CRecordingDlg dlg{kTestDialogId};
    QWidget* widget = nullptr;
    QColor background;
};

TEST_F(PaintTest, InvalidatedRectIsRepaintedClippedToItAndErasedFirst) {
    // Inside the group box's frame, which is transparent: the dialog's own surface.
    const CRect area(170, 60, 200, 90);
    // The area spans x 170 to 200 and y 60 to 90, so 185 lies in its middle and 210 lies ten
    // pixels beyond its right edge.
    const QPoint inside(185, 75);
    const QPoint outside(210, 75);
    QRect sessionBounds;
    dlg.onPaint = [&](CPaintDC& dc) {
        ASSERT_NE(velto::qt::CurrentPaintSession(dlg.GetSafeHwnd()), nullptr);
        sessionBounds = velto::qt::CurrentPaintSession(dlg.GetSafeHwnd())->boundingRect;
        // Everything, as far as the clip allows.
        FillDevicePixels(dc, CRect(0, 0, widget->width(), widget->height()), RGB(0, 0, 0));
    };
    RepaintAndWait(area);
    // CRect takes edges and QRect takes a size, so 200 and 90 become 30 and 30. Containment is
    // enough, as the toolkit may join other areas to the same paint.
    EXPECT_TRUE(sessionBounds.contains(QRect(170, 60, 30, 30)));
    EXPECT_EQ(Shown(inside), QColor(Qt::black));
    EXPECT_EQ(Shown(outside), background);

    // With nothing drawn by the handler, only the erase can remove the black left by the first
    // paint.
    dlg.onPaint = nullptr;
    RepaintAndWait(area);
    EXPECT_EQ(Shown(inside), background);
}

TEST_F(PaintTest, EachInvalidationGetsOnePaintMessageAndExposesReplayWithoutOne) {
    const CRect area(170, 60, 200, 90);
    const auto settle = [] {
        // Several rounds, because handling one event can post another. A fixed number also suits
        // the case that expects no paint, where there is nothing to wait for.
        for (int round = 0; round < 5; ++round) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    };
    // Uses up paints still pending from opening the window before any are counted.
    settle();
    struct Case {
        const char* name;
        int invalidations;  // before the event loop runs again
        // QWidget::repaint paints at once, ahead of whatever the invalidations have queued.
        bool toolkitRepaintFirst;
        int paints;
    };
    static const Case kCases[] = {
        {"one invalidation", 1, false, 1},
        {"three before the loop is back: one paint for all", 3, false, 1},
        {"an expose with nothing invalid: the last paint replayed", 0, true, 0},
        {"an expose after an invalidation: painted once, in the expose", 1, true, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int before = Paints(dlg.log);
        for (int i = 0; i < c.invalidations; ++i) dlg.InvalidateRect(&area, TRUE);
        // In the last case this paint already serves the invalidation, so settling afterwards must
        // not add a second one.
        if (c.toolkitRepaintFirst) widget->repaint();
        settle();
        EXPECT_EQ(Paints(dlg.log) - before, c.paints);
    }
}

TEST_F(PaintTest, PaintMessageOutsideAPaintEventHasNoSession) {
    // Starts true, so the test also fails if the handler is not called at all.
    bool hadPaint = true;
    dlg.onPaint = [&](CPaintDC& dc) { hadPaint = !dc.m_rcPaint.IsRectEmpty(); };
    dlg.SendMessage(WM_PAINT);
    EXPECT_FALSE(hadPaint);
    EXPECT_EQ(velto::qt::CurrentPaintSession(dlg.GetSafeHwnd()), nullptr);
}

TEST_F(PaintTest, IconEraseBackgroundFillsTheClientAreaWithTheDialogBackground) {
    // Filled with a colour of its own, so that a message that draws nothing is noticed.
    CImageDC image(40, 30, RGB(1, 2, 3));
    // The message carries its device context in WPARAM.
    dlg.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(image.GetSafeHdc()), 0);
    EXPECT_EQ(PixelAt(image, 20, 15), RGB(background.red(), background.green(), background.blue()));
}

TEST_F(PaintTest, ClientRectIsTheWidgetsSizeFromTheOrigin) {
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, widget->width(), widget->height()));
    EXPECT_FALSE(dlg.IsIconic());
}

}  // namespace
