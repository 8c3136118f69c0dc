// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The main window and the About box, offscreen, where they need the toolkit: the timer as Qt
// runs it, the focus and the keys, the accessible names, the system menu as the Qt port holds
// it, the About box's window, and modal runs on Qt's loop. The program's behaviour on its own
// (the sliders, the ticks, Start and Stop, the wrap) is tested on the test port, in
// tests/program_behaviour/.
#include "app/linkage_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/linkage_app.h"
#include "model/animation.h"
#include "model/linkage_state.h"
#include "platform/menu.h"
#include "platform/qt/window/window_object.h"
#include "platform/qt/window/window_timers.h"
#include "platform/win_api.h"
#include "res/resource.h"
#include "tests/app/linkage_dlg_test_access.h"
#include "tests/dialog_driver.h"

namespace {

using Access = LinkageDlgTestAccess;

// Runs action once the next dialog window is up (polling from the event loop), so a test can
// act from inside the nested loop of a modal run. The main window is modal to nothing, so a
// dialog is known by its window, not by the toolkit's modality.
void WhenModalOpens(std::function<void(QWidget*)> action) {
    QList<QWidget*> before;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) before.append(top);
    }
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, before] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(top) != nullptr && top->isVisible() &&
                !before.contains(top)) {
                timer->stop();
                timer->deleteLater();
                action(top);
                return;
            }
        }
    });
    timer->start();
}

class LinkageDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run flag and the solved pose are globals that outlive a dialog, so each test starts
        // from a stopped mechanism and a blank pose whatever ran before it.
        running = false;
        g_linkageState = LinkageState{};
        ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        // Some tests finish with the crank still running; clearing the flag keeps that from
        // reaching tests that build their own dialog without this fixture.
        running = false;
    }
    CLinkageDlg dlg;
};

TEST_F(LinkageDlgTest, SystemMenuEndsWithASeparatorTheAboutItemAndTheTeachingItems) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const struct {
        UINT id;  // 0: a separator
        const char* text;
    } tail[] = {
        {0, ""},
        {IDM_ABOUTBOX, "&About Velto..."},
        {IDM_TRACE_COUPLER, "&Trace Coupler Point"},
        {IDM_LABEL_POINTS, "&Label Points"},
        {IDM_SHOW_VALUES, "Show &Values"},
        {IDM_COPY_PICTURE, "Copy &Picture"},
    };
    const int n = menu->GetMenuItemCount();
    ASSERT_GE(n, static_cast<int>(std::size(tail)));
    for (std::size_t i = 0; i < std::size(tail); ++i) {
        const int position = n - static_cast<int>(std::size(tail)) + static_cast<int>(i);
        SCOPED_TRACE(tail[i].text);
        EXPECT_EQ(menu->GetMenuItemID(position), tail[i].id);
        CString text;
        menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        EXPECT_STREQ(text, tail[i].text);
    }
    // The trace, the letters and the values are off at the start, their items unchecked; each
    // choice turns both over.
    for (const UINT id : {IDM_TRACE_COUPLER, IDM_LABEL_POINTS, IDM_SHOW_VALUES}) {
        SCOPED_TRACE(std::to_string(id));
        for (const UINT expected : {MF_UNCHECKED, MF_CHECKED, MF_UNCHECKED}) {
            EXPECT_EQ(menu->CheckMenuItem(id, MF_BYCOMMAND | expected), expected);
            dlg.SendMessage(WM_SYSCOMMAND, id, 0);
        }
    }
}

// The animation's tick as the toolkit runs it: the dialog's timer is registered with the event
// loop at a 40 ms period (read back from the dispatcher, so no wall-clock timing is involved).
TEST_F(LinkageDlgTest, TheAnimationTimerTicksEvery40Milliseconds) {
    struct TimerWatch : QObject {
        QObject* timers = nullptr;
        bool eventFilter(QObject* receiver, QEvent* event) override {
            if (event->type() == QEvent::Timer &&
                dynamic_cast<velto::qt::WindowTimers*>(receiver) != nullptr) {
                timers = receiver;
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    const bool ticked = QTest::qWaitFor([&watch] { return watch.timers != nullptr; }, 2000);
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(ticked) << "no timer event reached the dialog within 2 s";
    std::vector<qint64> periods;
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(watch.timers)) {
        periods.push_back(timer.interval);
    }
    EXPECT_EQ(periods, std::vector<qint64>{40});
}

TEST_F(LinkageDlgTest, FocusStartsOnQuitAndTabVisitsTheControlsInTemplateOrder) {
    dlg.ShowWindow(SW_SHOW);
    QWidget* window = velto::qt::WidgetOf(dlg.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Quit, Angle, Start, Stop, Speed, Len 2, Len 1, then Quit again; frame and labels skipped.
    const int order[] = {IDOK,
                         IDC_SLIDER_ANGLE,
                         IDC_START,
                         IDC_STOP,
                         IDC_SLIDER_SPEED,
                         IDC_SLIDER_LEN2,
                         IDC_SLIDER_LEN1,
                         IDOK};
    // Focus is checked before each Tab, so the first pass tests the opening focus and the eighth
    // tests that Tab from Len 1 comes back round to Quit.
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE("stop " + std::to_string(i));
        EXPECT_EQ(QApplication::focusWidget(),
                  velto::qt::WidgetOf(dlg.GetDlgItem(order[i])->GetSafeHwnd()));
        // The key goes to the window, not to a particular control, so the toolkit delivers it to
        // whichever widget has the focus, as it does for a real key press.
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    }
}

TEST_F(LinkageDlgTest, ScreenReadersHearEachControlsNameAndEachSlidersValue) {
    const struct {
        int id;
        const char* name;
    } controls[] = {
        {IDC_SLIDER_ANGLE, "Angle"},
        {IDC_SLIDER_SPEED, "Speed"},
        {IDC_SLIDER_LEN1, "Len 1"},
        {IDC_SLIDER_LEN2, "Len 2"},
        {IDC_START, "Start"},
        {IDC_STOP, "Stop"},
        {IDOK, "Quit"},
    };
    // Differs from the opening 90, so an accessible value that was not updated with the slider
    // would show.
    Access::Angle(dlg).SetPos(123);
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = velto::qt::WidgetOf(dlg.GetDlgItem(c.id)->GetSafeHwnd());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
        // Push buttons offer no value interface, so its absence is not an error in this loop; the
        // check after the loop requires one of the Angle slider.
        if (QAccessibleValueInterface* value = accessible->valueInterface()) {
            const auto pos = dlg.GetDlgItem(c.id)->SendMessage(TBM_GETPOS);
            EXPECT_EQ(value->currentValue().toInt(), pos);
        }
    }
    QWidget* angle = velto::qt::WidgetOf(dlg.GetDlgItem(IDC_SLIDER_ANGLE)->GetSafeHwnd());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(angle)->valueInterface()->currentValue(), 123);
}

TEST(AboutDlg, ShowsIconNameVersionAOneLineTextAndOk) {
    CAboutDlg box;
    ASSERT_TRUE(box.Create(IDD_ABOUTBOX));
    QWidget* window = velto::qt::WidgetOf(box.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "About Velto");
    std::vector<std::string> texts;
    bool hasIcon = false;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            hasIcon = true;
            EXPECT_EQ(label->pixmap().size(), QSize(32, 32));
            // Keeps the icon's label out of the texts, which are compared as a whole and in order
            // below.
            continue;
        }
        texts.push_back(label->text().toStdString());
        // Each line fits its control on one line at the template's font.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << texts.back();
    }
    EXPECT_TRUE(hasIcon);
    EXPECT_EQ(texts, (std::vector<std::string>{"Velto Version " VELTO_PROJECT_VERSION_SHORT,
                                               "A four-bar linkage in motion"}));
    ASSERT_NE(box.GetDlgItem(IDOK), nullptr);
    box.DestroyWindow();
}

TEST(LinkageDlgModal, AboutBoxOpensForEverySystemCommandInItsRange) {
    // The step of 5 tries offsets 0, 5, 10 and 15, so both ends of the sixteen commands are
    // covered.
    for (UINT command = IDM_ABOUTBOX; command <= IDM_ABOUTBOX + 0xF; command += 5) {
        SCOPED_TRACE(std::to_string(command));
        CLinkageDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
        std::string title;
        // Armed before the command is sent, because SendMessage does not return until the box has
        // closed. Escape is what lets it return; if no box opens, title stays empty and the
        // comparison fails.
        WhenModalOpens([&title](QWidget* box) {
            title = box->windowTitle().toStdString();
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        });
        dlg.SendMessage(WM_SYSCOMMAND, command, 0);
        EXPECT_EQ(title, "About Velto");
        dlg.DestroyWindow();
    }
}

TEST(LinkageDlgModal, RunningMechanismKeepsTurningBehindTheAboutBox) {
    running = false;
    CLinkageDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    ClickButton(dlg, IDC_START);
    // No tick is sent by hand in this test, so any movement after this reading comes from the
    // window's own timer.
    const int before = Access::Angle(dlg).GetPos();
    int during = before;
    WhenModalOpens([&](QWidget* box) {
        // Let the main window's 40 ms timer fire a few times while the box is open.
        QTimer::singleShot(300, box, [&, box] {
            during = Access::Angle(dlg).GetPos();
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        });
    });
    dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    // Only the direction is checked, as the number of timer ticks in 300 ms varies. At 3 degrees a
    // tick from 90 the slider stays far below 720, so a wrap cannot make the later reading
    // smaller.
    EXPECT_GT(during, before);
    running = false;
    dlg.DestroyWindow();
}

TEST(LinkageDlgModal, EveryWayOfClosingEndsTheModalRun) {
    const struct {
        const char* name;
        std::function<void(CLinkageDlg&, QWidget*)> close;
        INT_PTR result;
    } ways[] = {
        {"Quit", [](CLinkageDlg& d, QWidget*) { ClickButton(d, IDOK); }, IDOK},
        {"Enter",
         [](CLinkageDlg&, QWidget* w) { QTest::keyClick(w->windowHandle(), Qt::Key_Return); },
         IDOK},
        {"Esc",
         [](CLinkageDlg&, QWidget* w) { QTest::keyClick(w->windowHandle(), Qt::Key_Escape); },
         IDCANCEL},
        {"close button",
         [](CLinkageDlg& d, QWidget*) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        CLinkageDlg dlg;
        // The dialog lives for one pass of the loop, so the application's pointer to it has to be
        // null again once the run ends; the last check in the loop confirms that.
        theApp.m_pMainWnd = &dlg;
        // Capturing by reference works because DoModal blocks, keeping way and dlg alive while the
        // action runs. DoModal creates the window itself, so there is no Create call here.
        WhenModalOpens([&](QWidget* w) { way.close(dlg, w); });
        EXPECT_EQ(dlg.DoModal(), way.result);
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    }
}

}  // namespace
