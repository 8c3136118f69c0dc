// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Message dispatch: tables with a base chain, default processing, commands, handles. Run on
// the Qt port and on the test port alike.
#include <gtest/gtest.h>

#include "platform/win_api.h"
#include "tests/platform/recording_dialog.h"
#include "tests/platform/test_app_object.h"
#include "tests/platform/test_resources.h"

namespace {

// One message, sent with a zero lParam, and the exact log it must leave, in order. An empty log
// means that no logging handler ran.
struct DispatchCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    MessageLog expected;
};

// A command's wParam carries the control id in its low word and the notification code in its high
// word. The dialog logs a command before its handler runs, so the click on 1003 leaves two entries
// and the unhandled 4242 just one.
const DispatchCase kDispatchCases[] = {
    {"a base-table handler runs for the derived dialog", WM_TIMER, 7, {"Base OnTimer 7"}},
    {"a derived-table handler runs", WM_PAINT, 0, {"Derived OnPaint"}},
    {"a button click reaches its ON_BN_CLICKED entry",
     WM_COMMAND,
     MAKEWPARAM(kPushId, BN_CLICKED),
     {"Command 1003 code 0", "Derived OnPush"}},
    {"an unhandled command is offered and dropped",
     WM_COMMAND,
     MAKEWPARAM(4242, 0),
     {"Command 4242 code 0"}},
    {"a message no table has goes to default processing only", WM_QUERYDRAGICON, 0, {}},
    {"a system command reaches the base table",
     WM_SYSCOMMAND,
     SC_MOVE,
     {"Base OnSysCommand 0xF010"}},
};

class MessageDispatch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dlg.Create(kTestDialogId)); }
    // Also runs after a test that destroyed the dialog itself; the second call then merely returns
    // FALSE.
    void TearDown() override { dlg.DestroyWindow(); }
    CRecordingDlg dlg{kTestDialogId};
};

TEST_F(MessageDispatch, TablesWalkToTheBaseAndEndInDefaultProcessing) {
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(c.name);
        // Creating the dialog and the cases before this one may have left entries, which would
        // spoil the exact comparison.
        dlg.log.clear();
        dlg.SendMessage(c.message, c.wParam, 0);
        EXPECT_TRUE(SameSequence(dlg.log, c.expected));
    }
}

TEST_F(MessageDispatch, CommandNoWindowHandlesReachesTheApplicationsTable) {
    // The application object is shared by the whole test program, so the test compares with the
    // count it found.
    const int before = theTestApp.m_nHelpRequests;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0), 0);
    EXPECT_EQ(theTestApp.m_nHelpRequests, before + 1);
}

TEST_F(MessageDispatch, BoundControlGetsItsMessagesAndItsOwnDefaultProcessing) {
    // The lookup must return the member bound to the control, not a temporary wrapper, or the
    // slider's own message handlers would be bypassed.
    ASSERT_EQ(dlg.GetDlgItem(kVerticalSliderId), &dlg.m_slider);
    dlg.log.clear();
    dlg.m_slider.SetRange(0, 10);
    dlg.m_slider.SetPos(4);
    // The log is exact, so SetRange must leave no entry. The position still reads 4 below, which
    // shows that the slider's handler passed the message on to default processing.
    EXPECT_TRUE(SameSequence(dlg.log, {"Slider TBM_SETPOS 4"}));
    EXPECT_EQ(dlg.m_slider.GetPos(), 4);
    EXPECT_EQ(::SendMessage(dlg.m_slider.GetSafeHwnd(), TBM_GETPOS), 4);
}

TEST_F(MessageDispatch, LaterExchangesLeaveTheBindingAlone) {
    const HWND bound = dlg.m_slider.GetSafeHwnd();
    ASSERT_NE(bound, nullptr);
    // Creation ran the first exchange, the one that bound the slider; the two UpdateData calls
    // bring the count to 3 without binding it anew.
    EXPECT_EQ(dlg.exchanges, 1);
    dlg.UpdateData(TRUE);
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.exchanges, 3);
    EXPECT_EQ(dlg.m_slider.GetSafeHwnd(), bound);
}

TEST_F(MessageDispatch, UnboundControlsGetOneStableTemporaryWrapper) {
    CWnd* ok = dlg.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(dlg.GetDlgItem(IDOK), ok);
    EXPECT_EQ(CWnd::FromHandle(ok->GetSafeHwnd()), ok);
    EXPECT_EQ(ok->GetDlgCtrlID(), IDOK);
    EXPECT_EQ(CWnd::FromHandle(dlg.GetSafeHwnd()), &dlg);
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
}

TEST_F(MessageDispatch, DestroyingSendsWmDestroyParentFirstAndLeavesStaleHandles) {
    // Both handles are copied first, because the window objects give null once they are destroyed.
    const HWND window = dlg.GetSafeHwnd();
    const HWND slider = dlg.m_slider.GetSafeHwnd();
    dlg.log.clear();
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_TRUE(SameSequence(dlg.log, {"Base WM_DESTROY", "Slider WM_DESTROY"}));
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.m_slider.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
    // A message to a stale handle is answered with 0 instead of reaching any window.
    EXPECT_EQ(::SendMessage(slider, TBM_GETPOS), 0);
    EXPECT_FALSE(dlg.DestroyWindow());
}

TEST_F(MessageDispatch, SetIconAnswersWithTheIconItReplaces) {
    const HICON icon = theTestApp.LoadIcon(kTestIconId);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(dlg.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
    // Sending 0 removes the icon, and the answer is the one set just before.
    EXPECT_EQ(dlg.SendMessage(WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
    // This dialog id is no icon's id either, so the load has to give null.
    EXPECT_EQ(theTestApp.LoadIcon(kMissingDialogId), nullptr);
}

// No fixture here, since that would create a dialog from a template that exists. The empty log
// shows that the failure comes before any logged message.
TEST(ModalDefault, MissingTemplateReturnsMinusOneAtOnceAndShowsNothing) {
    CRecordingDlg dlg(kMissingDialogId);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_FALSE(dlg.Create(kMissingDialogId));
}

}  // namespace
