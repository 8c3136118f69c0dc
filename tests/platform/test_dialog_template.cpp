// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Templates to windows: dialog units to pixels, control kinds, tab order, focus, placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "platform/menu.h"
#include "platform/qt/controls/group_box.h"
#include "platform/qt/window/window_object.h"
#include "tests/platform/qt_driver.h"
#include "tests/platform/recording_dialog.h"
#include "tests/platform/test_resources.h"

namespace {

// Creates dialogs from resource templates and compares the resulting Qt widgets with what the
// templates ask for, from geometry and font to focus order and the system menu. The fixture
// creates one dialog before its test and destroys it afterwards, while the tests without the
// fixture manage dialogs of their own. Expected pixel sizes are computed from the live dialog's
// font instead of being written down, so they follow that font's metrics. Controls are found by id
// through a helper that dereferences the lookup result, so the id must exist in the dialog.
QWidget* Widget(const CWnd& dlg, int id) {
    return WidgetOf(*dlg.GetDlgItem(id));
}

// Dialog units to pixels as Windows does it, from the dialog's own font.
struct BaseUnits {
    int x;
    int y;
};

BaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    // The string holds 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it: a width of 354 gives 13, then 7.
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(width / 26 + 1) / 2, metrics.height()};
}

// Adding half the divisor rounds to the nearest pixel: 10 units at base 7 over 4 is 17.5 and gives
// 18. The divisor is 4 across and 8 down.
int Scale(int units, int base, int divisor) {
    return (units * base + divisor / 2) / divisor;
}

class DialogTemplateTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override { ASSERT_TRUE(dlg.Create(kTestDialogId)); }
    void TearDown() override { dlg.DestroyWindow(); }
    CRecordingDlg dlg{kTestDialogId};
};

TEST_F(DialogTemplateTest, ControlsArePlacedInPixelsFromTheFontsDialogUnits) {
    const BaseUnits base = BaseUnitsOf(WidgetOf(dlg)->font());
    // With bases of at least 4 and 8, one dialog unit covers at least one pixel in either
    // direction.
    ASSERT_GE(base.x, 4);
    ASSERT_GE(base.y, 8);
    for (const DialogItemTemplate& item : kTestDialogTemplate.items) {
        SCOPED_TRACE(item.id);
        // Position and size are rounded separately, so a right edge may differ from its own
        // rounding: at base 6, x 1 and cx 1 give 2 + 2, while 2 units give 3.
        const QRect expected(Scale(item.x, base.x, 4), Scale(item.y, base.y, 8),
                             Scale(item.cx, base.x, 4), Scale(item.cy, base.y, 8));
        EXPECT_EQ(Widget(dlg, item.id)->geometry(), expected);
    }
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, Scale(200, base.x, 4), Scale(100, base.y, 8)));
}

TEST_F(DialogTemplateTest, MsSansSerifBecomesDejaVuSansAtTheTemplatesSize) {
    // Whatever the machine's default sans: the window's size follows the font.
    const QFont font = WidgetOf(dlg)->font();
    EXPECT_EQ(font.pointSize(), 8);
    // QFontInfo reports the font actually matched, whereas QFont::family() would only repeat the
    // one requested.
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
}

TEST_F(DialogTemplateTest, ClassesAndStylesBecomeTheirWidgets) {
    auto* ok = qobject_cast<QPushButton*>(Widget(dlg, IDOK));
    auto* cancel = qobject_cast<QPushButton*>(Widget(dlg, IDCANCEL));
    auto* vertical = qobject_cast<QSlider*>(Widget(dlg, kVerticalSliderId));
    auto* horizontal = qobject_cast<QSlider*>(Widget(dlg, kHorizontalSliderId));
    // A qobject_cast to the wrong class gives null, so this checks the widget classes as well as
    // guarding the dereferences below.
    ASSERT_TRUE(ok && cancel && vertical && horizontal);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_NE(dynamic_cast<velto::qt::GroupBox*>(Widget(dlg, kGroupId)), nullptr);
    EXPECT_EQ(vertical->orientation(), Qt::Vertical);
    EXPECT_TRUE(vertical->invertedAppearance());  // minimum at the top
    EXPECT_EQ(vertical->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(horizontal->orientation(), Qt::Horizontal);
    EXPECT_EQ(horizontal->tickPosition(), QSlider::TicksAbove);

    QWidget* window = WidgetOf(dlg);
    EXPECT_EQ(window->windowTitle(), "Test Dialog");
    EXPECT_EQ(window->minimumSize(), window->maximumSize());  // no sizing border
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(DialogTemplateTest, AccessKeysOfStaticsFollowThePrefixStyle) {
    auto* prefixed = qobject_cast<QLabel*>(Widget(dlg, kLabelId));
    auto* literal = qobject_cast<QLabel*>(Widget(dlg, kNoPrefixLabelId));
    ASSERT_TRUE(prefixed && literal);
    // "&Level" marks L and gives the focus to the next control; "R&D" shows its ampersand.
    EXPECT_EQ(prefixed->buddy(), Widget(dlg, kVerticalSliderId));
    EXPECT_EQ(literal->text(), "R&D");
    // Without a buddy, QLabel draws the ampersand instead of treating it as a mnemonic.
    EXPECT_EQ(literal->buddy(), nullptr);
}

TEST_F(DialogTemplateTest, FocusStartsOnTheFirstTabStopAndTabFollowsTemplateOrder) {
    QWidget* window = WidgetOf(dlg);
    window->activateWindow();
    // QApplication::focusWidget() is null until one of the program's windows is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // OK, vertical slider, Cancel, horizontal slider, Push, then OK again; labels and the
    // group box are skipped.
    const int order[] = {IDOK, kVerticalSliderId, IDCANCEL, kHorizontalSliderId, kPushId, IDOK};
    for (int id : order) {
        SCOPED_TRACE(id);
        // Checked before Tab is pressed, so the first pass tests the initial focus and the last
        // one the wrap back to OK.
        EXPECT_EQ(QApplication::focusWidget(), Widget(dlg, id));
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    }
    EXPECT_EQ(Widget(dlg, kLabelId)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Widget(dlg, kGroupId)->focusPolicy(), Qt::NoFocus);
}

TEST_F(DialogTemplateTest, DialogWithoutOwnerIsCentredOnTheWorkArea) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = WidgetOf(dlg)->frameGeometry();
    // The slack absorbs integer rounding, since QRect::center() drops half pixels.
    EXPECT_LE(std::abs(frame.center().x() - work.center().x()), 2);
    EXPECT_LE(std::abs(frame.center().y() - work.center().y()), 2);
}

TEST_F(DialogTemplateTest, BoxIsCentredOverItsOwnerWithinTheWorkArea) {
    QWidget* owner = WidgetOf(dlg);
    // Moved off its initial centred place, so that centring on the owner can be told from centring
    // on the work area.
    owner->move(40, 30);
    CRecordingDlg box(kTestBoxId, &dlg);
    QRect boxFrame;
    // Set up before DoModal, which does not return until the callback ends the dialog; the frame
    // is read while the box is still up.
    WhenShown(box, [&] {
        boxFrame = WidgetOf(box)->frameGeometry();
        box.EndDialog(IDOK);
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    const QRect ownerFrame = owner->frameGeometry();
    EXPECT_LE(std::abs(boxFrame.center().x() - ownerFrame.center().x()), 2);
    EXPECT_LE(std::abs(boxFrame.center().y() - ownerFrame.center().y()), 2);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(boxFrame));
}

TEST(DialogTemplate, IconStaticTakesTheSizeOfItsIcon) {
    CRecordingDlg box(kTestBoxId);
    ASSERT_TRUE(box.Create(kTestBoxId));
    const QWidget* window = WidgetOf(box);
    const auto* icon = window->findChild<QLabel*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSize(32, 32));
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_FALSE(window->isVisible());  // no WS_VISIBLE: only a modal run shows it
    box.DestroyWindow();
}

TEST(DialogTemplate, SystemMenuExistsOnlyWithWsSysmenuAndIsTheSameEachTime) {
    CRecordingDlg withMenu(kTestDialogId);
    CRecordingDlg without(kPlainDialogId);
    ASSERT_TRUE(withMenu.Create(kTestDialogId));
    ASSERT_TRUE(without.Create(kPlainDialogId));
    CMenu* menu = withMenu.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(withMenu.GetSystemMenu(FALSE), menu);
    // The handle must lead back to the same wrapper, not to a second object for the same menu.
    EXPECT_EQ(CMenu::FromHandle(menu->m_hMenu), menu);
    EXPECT_EQ(without.GetSystemMenu(FALSE), nullptr);
    withMenu.DestroyWindow();
    without.DestroyWindow();
}

}  // namespace
