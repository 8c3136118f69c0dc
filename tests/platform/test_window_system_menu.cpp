// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The system menu: its items, appending, and the popup from its keys and a right-click.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/cstring.h"
#include "platform/menu.h"
#include "platform/qt/window/window_object.h"
#include "tests/platform/qt_driver.h"
#include "tests/platform/recording_dialog.h"
#include "tests/platform/test_resources.h"

namespace {

// Checks a dialog's system menu: its items, the ways to open it as a popup, and the commands that
// a choice sends to the dialog. The fixture appends a separator and an About item to the default
// menu and clears the log. A test that expects a popup calls WhenPopupOpens before the key or
// click, because the popup is opened, answered and closed before that call returns; the log can
// then be compared at once.
constexpr UINT kAboutCommand = 0x0010;

// Acts on the next popup menu once it is open (polling from the event loop).
void WhenPopupOpens(std::function<void(QMenu*)> action) {
    // On the heap, because it must outlive this function; it goes on polling until a menu shows
    // and then deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The cast gives null both when there is no popup and when the popup is not a menu; either
        // way the next timeout looks again.
        if (menu == nullptr || !menu->isVisible()) return;
        // Stopped before the action, which may run events: another timeout would run the action a
        // second time. The timer is emitting this very signal, so it is deleted later.
        timer->stop();
        timer->deleteLater();
        action(menu);
    });
    timer->start();
}

class SystemMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create(kTestDialogId));
        CString text;
        ASSERT_TRUE(text.LoadString(kTestStringId));
        // FALSE asks for the dialog's own menu in order to change it; TRUE would reset it.
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_TRUE(menu->AppendMenu(MF_SEPARATOR));
        ASSERT_TRUE(menu->AppendMenu(MF_STRING, kAboutCommand, text));
        // True marks the About command as handled. For the others false leaves the default
        // handling in place, which is how Close comes to cancel the dialog.
        dlg.onSysCommand = [](UINT id) { return id == kAboutCommand; };
        window = WidgetOf(dlg);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        dlg.log.clear();
    }
    void TearDown() override { dlg.DestroyWindow(); }

    CRecordingDlg dlg{kTestDialogId};
    QWidget* window = nullptr;
};

struct ItemCase {
    int position;
    UINT id;
    const char* text;
};

// The separator at position 2 takes up a place of its own, with id 0 and an empty text.
const ItemCase kItems[] = {
    {0, SC_MOVE, "&Move"},
    {1, SC_CLOSE, "&Close\tAlt+F4"},
    {2, 0, ""},
    {3, kAboutCommand, "&About Tests..."},
};

TEST_F(SystemMenuTest, HoldsMoveAndCloseThenWhatTheProgramAppended) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_EQ(menu->GetMenuItemCount(), static_cast<int>(std::size(kItems)));
    for (const ItemCase& item : kItems) {
        SCOPED_TRACE(item.position);
        EXPECT_EQ(menu->GetMenuItemID(item.position), item.id);
        CString text;
        // The return value is the length of the text, with the ampersand and the tab counted.
        EXPECT_EQ(menu->GetMenuString(static_cast<UINT>(item.position), text, MF_BYPOSITION),
                  static_cast<int>(std::strlen(item.text)));
        EXPECT_STREQ(text, item.text);
    }
    CString byCommand;
    menu->GetMenuString(kAboutCommand, byCommand, MF_BYCOMMAND);
    EXPECT_STREQ(byCommand, "&About Tests...");
    // Four items fill positions 0 to 3, so 4 is one past the end and gives the UINT form of -1.
    EXPECT_EQ(menu->GetMenuItemID(4), static_cast<UINT>(-1));
}

struct MenuKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Alt+Space is often the window manager's: the keys of a context menu reach the popup too.
const MenuKeyCase kMenuKeys[] = {
    {"Alt+Space", Qt::Key_Space, Qt::AltModifier},
    {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
    {"the Menu key", Qt::Key_Menu, Qt::NoModifier},
};

TEST_F(SystemMenuTest, MenuKeysOpenThePopupAndItsAccessKeyChoosesTheItem) {
    for (const MenuKeyCase& c : kMenuKeys) {
        SCOPED_TRACE(c.name);
        dlg.log.clear();
        QStringList shown;
        WhenPopupOpens([&shown](QMenu* menu) {
            for (const QAction* action : menu->actions()) shown << action->text();
            QTest::keyClick(menu->windowHandle(), Qt::Key_A);
        });
        QTest::keyClick(window->windowHandle(), c.key, c.modifiers);
        // A key that opens the menu by an event of its own (the Menu key's context menu) opens
        // it once that event is handled, which on a loaded machine can be after keyClick
        // returns: wait, with a deadline, for the popup to have come and gone.
        EXPECT_TRUE(QTest::qWaitFor(
            [&shown] { return !shown.isEmpty() && QApplication::activePopupWidget() == nullptr; },
            5000))
            << "the menu did not come and go";
        EXPECT_EQ(shown, (QStringList{"&Move", "&Close\tAlt+F4", "", "&About Tests..."}));
        EXPECT_TRUE(SameSequence(WithoutPaints(dlg.log),
                                 {"Base OnSysCommand 0xF100", "Base OnSysCommand 0x10"}));
    }
}

TEST_F(SystemMenuTest, RightClickOnTheDialogsSurfaceOpensThePopup) {
    // C chooses "&Close". The log starts with that command, 0xF060, as a mouse click sends no
    // 0xF100 beforehand.
    WhenPopupOpens([](QMenu* menu) { QTest::keyClick(menu->windowHandle(), Qt::Key_C); });
    // Inside the group box's frame: still the dialog's surface.
    const QPoint surface =
        velto::qt::WidgetOf(dlg.GetDlgItem(kGroupId)->GetSafeHwnd())->geometry().center();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, surface);
    EXPECT_TRUE(SameSequence(WithoutPaints(dlg.log),
                             {"Base OnSysCommand 0xF060", "Command 2 code 0", "Derived OnCancel"}));
}

TEST_F(SystemMenuTest, RightClickOnAControlOpensNothing) {
    const QPoint slider = velto::qt::WidgetOf(dlg.m_slider.GetSafeHwnd())->geometry().center();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, slider);
    // Gives a popup that was only queued the chance to appear before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(WithoutPaints(dlg.log).empty());
}

TEST_F(SystemMenuTest, DismissedPopupSendsNothingAndRevertRestoresTheDefaults) {
    WhenPopupOpens([](QMenu* menu) { QTest::keyClick(menu->windowHandle(), Qt::Key_Escape); });
    QTest::keyClick(window->windowHandle(), Qt::Key_Space, Qt::AltModifier);
    // Only the command that opened the menu is logged; Esc chooses nothing.
    EXPECT_TRUE(SameSequence(WithoutPaints(dlg.log), {"Base OnSysCommand 0xF100"}));
    // Resetting returns null, so the menu has to be fetched again; the appended separator and
    // About item are gone, leaving two of four.
    EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(dlg.GetSystemMenu(FALSE)->GetMenuItemCount(), 2);
}

}  // namespace
