// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The real X11 platform: run by xvfb_smoke.sh on an Xvfb server; skipped elsewhere.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/paint_dc.h"
#include "platform/qt/window/window_object.h"
#include "tests/platform/qt_driver.h"
#include "tests/platform/recording_dialog.h"
#include "tests/platform/test_resources.h"

namespace {

TEST(XcbSmoke, ModalDialogOpensPaintsAndClosesOnTheRealDisplay) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs under Xvfb only";
    CRecordingDlg dlg(kTestDialogId);
    dlg.onPaint = [](CPaintDC& dc) { FillDevicePixels(dc, CRect(170, 60, 200, 90), RGB(0, 0, 0)); };
    QColor shown;
    QColor beside;
    CRect client;
    // Whatever goes wrong on the display, the modal run ends within 20 s and the test fails.
    constexpr int kDeadlinePassed = 1000;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] { dlg.EndDialog(kDeadlinePassed); });
    deadline.start(20000);
    WhenShown(dlg, [&] {
        QWidget* widget = velto::qt::WidgetOf(dlg.GetSafeHwnd());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget, 5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::count(dlg.log.begin(), dlg.log.end(), "Derived OnPaint") > 0; },
            5000));
        dlg.GetClientRect(&client);
        // What the X server shows, read back from the screen once it shows the paint (what was
        // flushed reaches the screen a moment later), for at most five seconds.
        const QPoint inside = widget->mapToGlobal(QPoint(185, 75));
        QElapsedTimer clock;
        clock.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const QImage screen = widget->screen()->grabWindow(0).toImage();
            shown = screen.pixelColor(inside);
            beside = screen.pixelColor(inside + QPoint(40, 0));
        } while (shown != QColor(Qt::black) && clock.elapsed() < 5000);
        QTest::keyClick(widget->windowHandle(), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "(" << kDeadlinePassed << ": still open after 20 s)";
    deadline.stop();
    EXPECT_GT(client.Width(), 200);
    EXPECT_GT(client.Height(), 100);
    EXPECT_EQ(shown, QColor(Qt::black));
    EXPECT_NE(beside, QColor(Qt::black));
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

}  // namespace
