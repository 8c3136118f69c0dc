// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Modal runs and timers: the owner keeps ticking but takes no input; timers die with windows.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/qt/window/window_object.h"
#include "tests/platform/qt_driver.h"
#include "tests/platform/recording_dialog.h"
#include "tests/platform/test_app_object.h"
#include "tests/platform/test_resources.h"

namespace {

// Runs dialogs in modal loops and with live timers, and checks input, results and cleanup. DoModal
// blocks until the dialog ends, so whatever must happen meanwhile is set up beforehand as a
// WhenShown action, an onTimer handler or a single-shot timer. Those callbacks pass their findings
// back through captured locals, which the tests read once DoModal returns.
constexpr UINT_PTR kTimerId = 7;

// Matches a whole entry and ignores order and repeats, which suits logs that a running timer keeps
// filling.
bool Contains(const MessageLog& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST(Modality, OwnerKeepsTickingWhileABoxRunsButRefusesInput) {
    CRecordingDlg owner(kTestDialogId);
    ASSERT_TRUE(owner.Create(kTestDialogId));
    QWidget* ownerWindow = WidgetOf(owner);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ownerWindow));
    // The button's centre relative to its parent, used below as a position in the owner's window.
    const QPoint push = WidgetOf(*owner.GetDlgItem(kPushId))->geometry().center();

    CRecordingDlg box(kTestBoxId, &owner);
    bool boxOpen = false;
    bool ownerEnabledDuringBox = true;
    int ticksDuringBox = 0;
    WhenShown(box, [&] {
        boxOpen = true;
        ownerEnabledDuringBox = owner.IsWindowEnabled() != FALSE;
    });
    owner.onTimer = [&](UINT_PTR) {
        // The order of the conditions keeps ticks from before the box opened out of the count.
        // Ticks one and two return, the third acts, and later ones return again, so the input is
        // sent once.
        if (!boxOpen || ++ticksDuringBox != 3) return;
        // Input to the owner goes nowhere; then the box is closed from inside its loop.
        QTest::mouseClick(ownerWindow->windowHandle(), Qt::LeftButton, {}, push);
        // Had the owner taken this key, its log would hold "Derived OnCancel".
        QTest::keyClick(ownerWindow->windowHandle(), Qt::Key_Escape);
        QTest::keyClick(WidgetOf(box)->windowHandle(), Qt::Key_Escape);
    };
    // Started before DoModal, so the ticks counted later must have been served by the box's loop.
    owner.SetTimer(kTimerId, 10, nullptr);

    EXPECT_EQ(box.DoModal(), IDCANCEL);
    // At least three, as more ticks may arrive before the loop has ended.
    EXPECT_GE(ticksDuringBox, 3);
    EXPECT_FALSE(ownerEnabledDuringBox);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_FALSE(Contains(owner.log, "Derived OnPush"));
    EXPECT_FALSE(Contains(owner.log, "Derived OnCancel"));
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);

    // The same click reaches the owner once the box has gone.
    owner.onTimer = nullptr;
    ownerWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ownerWindow));
    QTest::mouseClick(ownerWindow->windowHandle(), Qt::LeftButton, {}, push);
    EXPECT_TRUE(Contains(owner.log, "Derived OnPush"));
    owner.DestroyWindow();
}

TEST(Modality, MainDialogRunDestroysItsWindowAndTimersAndClearsTheMainWindow) {
    CRecordingDlg dlg(kTestDialogId);
    theTestApp.m_pMainWnd = &dlg;
    HWND during = nullptr;
    int ticks = 0;
    dlg.onTimer = [&](UINT_PTR) {
        // Kept while the window exists, to check afterwards that the handle no longer leads to an
        // object.
        during = dlg.GetSafeHwnd();
        if (++ticks == 2) dlg.EndDialog(42);
    };
    // The timer needs a window, which exists only once DoModal has made it.
    WhenShown(dlg, [&] { dlg.SetTimer(kTimerId, 5, nullptr); });
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(during), nullptr);
    // Gives a timer that survived the window time to fire; the count must stay at the two ticks
    // that ended the run.
    ASSERT_TRUE(ProcessEventsForTicks(5, 6));
    EXPECT_EQ(ticks, 2);
}

TEST(Timers, SameIdentifierRestartsOneTimerAndTimersDieWithTheWindow) {
    CRecordingDlg dlg(kTestDialogId);
    ASSERT_TRUE(dlg.Create(kTestDialogId));
    EXPECT_EQ(dlg.SetTimer(3, 5, nullptr), 3u);
    EXPECT_EQ(dlg.SetTimer(3, 5, nullptr), 3u);
    EXPECT_TRUE(dlg.KillTimer(3));
    EXPECT_FALSE(dlg.KillTimer(3));  // restarting did not make a second one

    EXPECT_EQ(dlg.SetTimer(4, 5, nullptr), 4u);
    // Shows that timer 4 really fires, without which the silence checked below would prove
    // nothing.
    QTRY_VERIFY(Contains(dlg.log, "Base OnTimer 4"));
    dlg.DestroyWindow();
    // Cleared after the destruction, which writes entries of its own.
    dlg.log.clear();
    ASSERT_TRUE(ProcessEventsForTicks(5, 6));
    EXPECT_TRUE(dlg.log.empty());
    // Without a window no timer is made, and 0 reports it.
    EXPECT_EQ(dlg.SetTimer(4, 5, nullptr), 0u);
}

TEST(ModalDefault, DefaultOfSysCommandCloseEndsTheRunWithCancel) {
    CRecordingDlg dlg(kTestDialogId);
    // A nested message inside the handler must not change what Default() processes.
    dlg.onSysCommand = [&dlg](UINT) {
        dlg.SendMessage(WM_TIMER, 5, 0);
        // False lets the close command go on to its default, seen in the log as command 2 and
        // OnCancel.
        return false;
    };
    // Queued now, delivered once the modal loop runs.
    QTimer::singleShot(0, [&dlg] { dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(SameSequence(WithoutPaints(dlg.log),
                             {"Base OnSysCommand 0xF060", "Base OnTimer 5", "Command 2 code 0",
                              "Derived OnCancel", "Base WM_DESTROY", "Slider WM_DESTROY"}));
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

}  // namespace
