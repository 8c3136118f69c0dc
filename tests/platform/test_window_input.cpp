// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Keyboard and close routing: Enter, Esc, Space, Alt+F4, the close button, F1.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <functional>

#include "platform/qt/window/window_object.h"
#include "tests/platform/qt_driver.h"
#include "tests/platform/recording_dialog.h"
#include "tests/platform/test_app_object.h"
#include "tests/platform/test_resources.h"

namespace {

// Sends synthesized keys and a window close to dialogs and checks, from the log each dialog keeps,
// which commands and handlers they end in. The routing test walks a table with a new dialog for
// each row: activate, focus a control, empty the log, act, compare. The help test uses two dialogs
// and the shared application object, whose main window pointer decides which dialog gets the
// command. Both wait for the window to be active before any key, because keys go to the focused
// widget of an active window.
void Key(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window, key, modifiers);
}

struct InputCase {
    const char* name;
    // Focus decides the outcome of the same key: Return gives command 1 from the slider but 1003
    // from the push button.
    int focusId;
    // Takes the QWindow, not the widget, so that keys and closes enter where the platform's own
    // events do.
    std::function<void(QWindow*)> act;
    MessageLog expected;
};

const MessageLog kCancelled = {"Command 2 code 0", "Derived OnCancel"};
// 0xF060 is SC_CLOSE. It is logged first and then becomes the same Cancel command that Esc sends,
// so this is kCancelled with one entry in front.
const MessageLog kClosed = {"Base OnSysCommand 0xF060", "Command 2 code 0", "Derived OnCancel"};

const InputCase kInputCases[] = {
    {"Esc is Cancel", kVerticalSliderId, [](QWindow* w) { Key(w, Qt::Key_Escape); }, kCancelled},
    {"Enter on a trackbar clicks the default button",
     kVerticalSliderId,
     [](QWindow* w) { Key(w, Qt::Key_Return); },
     {"Command 1 code 0", "Derived OnOK"}},
    {"Enter on a push button clicks that button",
     kPushId,
     [](QWindow* w) { Key(w, Qt::Key_Return); },
     {"Command 1003 code 0", "Derived OnPush"}},
    {"Space clicks the focused button", IDCANCEL, [](QWindow* w) { Key(w, Qt::Key_Space); },
     kCancelled},
    {"Alt+F4 is the close command", IDOK, [](QWindow* w) { Key(w, Qt::Key_F4, Qt::AltModifier); },
     kClosed},
    {"the close button is the close command", IDOK, [](QWindow* w) { w->close(); }, kClosed},
};

TEST(DialogInput, KeysAndTheCloseButtonArriveAsWindowsCommands) {
    for (const InputCase& c : kInputCases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, so that no row inherits focus or a cancelled state from the
        // one before.
        CRecordingDlg dlg(kTestDialogId);
        ASSERT_TRUE(dlg.Create(kTestDialogId));
        QWidget* window = WidgetOf(dlg);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        WidgetOf(*dlg.GetDlgItem(c.focusId))->setFocus();
        // Cleared last, so that anything logged by creation, activation or the focus change stays
        // out of the comparison.
        dlg.log.clear();
        c.act(window->windowHandle());
        EXPECT_TRUE(SameSequence(WithoutPaints(dlg.log), c.expected));
        dlg.DestroyWindow();
    }
}

TEST(DialogInput, F1AsksTheApplicationForHelpThroughTheMainWindow) {
    CRecordingDlg main(kTestDialogId);
    CRecordingDlg other(kTestDialogId);
    ASSERT_TRUE(main.Create(kTestDialogId));
    ASSERT_TRUE(other.Create(kTestDialogId));
    QWidget* window = WidgetOf(other);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // Without a main window the dialog itself gets ID_HELP; it has no handler, the app has.
    int before = theTestApp.m_nHelpRequests;
    other.log.clear();
    Key(window->windowHandle(), Qt::Key_F1);
    EXPECT_EQ(theTestApp.m_nHelpRequests, before + 1);
    // 57670 is 0xE146, the value of ID_HELP.
    EXPECT_TRUE(SameSequence(WithoutPaints(other.log), {"Command 57670 code 0"}));

    // The key still lands on the other dialog, but the command must now go to the main one and
    // leave the other's log empty.
    theTestApp.m_pMainWnd = &main;
    before = theTestApp.m_nHelpRequests;
    other.log.clear();
    main.log.clear();
    Key(window->windowHandle(), Qt::Key_F1);
    EXPECT_EQ(theTestApp.m_nHelpRequests, before + 1);
    EXPECT_TRUE(SameSequence(WithoutPaints(main.log), {"Command 57670 code 0"}));
    EXPECT_TRUE(WithoutPaints(other.log).empty());

    // The main dialog goes last: its destruction resets the application's pointer, which would
    // otherwise outlive this local object.
    other.DestroyWindow();
    main.DestroyWindow();
    EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);  // cleared with the main window
}

}  // namespace
