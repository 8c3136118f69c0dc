// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The trackbar: clamping, re-clamping, repaints, and its keys.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <functional>
#include <string>

#include "platform/qt/paint/window_surface.h"
#include "platform/qt/window/window_object.h"
#include "tests/platform/qt_driver.h"
#include "tests/platform/recording_dialog.h"
#include "tests/platform/test_resources.h"

namespace {

// Checks the trackbar's position, its painting and its keys on a live dialog. The fixture sets the
// range to 0–100 and the position to 50, which the repaint and key tests take as their start,
// while the clamping table sets its own range. The painting tests compare two grabs of the screen:
// one after a move, one after a forced full repaint, which must be identical. The key tests need
// an active window and focus on the trackbar before they send anything.
struct ClampCase {
    const char* name;
    std::function<void(CSliderCtrl&)> act;
    int min, max, pos;
};

// Each row starts from the range 0–10; min, max and pos are what must be read back after its
// action.
const ClampCase kClampCases[] = {
    {"a position inside the range is kept", [](CSliderCtrl& s) { s.SetPos(7); }, 0, 10, 7},
    {"above the range clamps to the maximum", [](CSliderCtrl& s) { s.SetPos(721); }, 0, 10, 10},
    {"below the range clamps to the minimum", [](CSliderCtrl& s) { s.SetPos(-3); }, 0, 10, 0},
    {"a raised minimum re-clamps the position",
     [](CSliderCtrl& s) {
         s.SetPos(2);
         // The 2 was valid in 0–10 but lies below the new minimum, so it moves up to 5.
         s.SetRange(5, 10);
     },
     5, 10, 5},
    {"a lowered maximum re-clamps the position",
     [](CSliderCtrl& s) {
         s.SetPos(9);
         // The 9 lies above the new maximum and moves down to 6.
         s.SetRange(0, 6);
     },
     0, 6, 6},
};

class TrackbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create(kTestDialogId));
        // Range before position: the other way round, 50 would be clamped to whatever range the
        // control had.
        dlg.m_slider.SetRange(0, 100);
        dlg.m_slider.SetPos(50);
    }
    void TearDown() override { dlg.DestroyWindow(); }
    QWidget* SliderWidget() { return velto::qt::WidgetOf(dlg.m_slider.GetSafeHwnd()); }
    CRecordingDlg dlg{kTestDialogId};
};

TEST_F(TrackbarTest, PositionsClampToTheRangeAndANewRangeReclamps) {
    for (const ClampCase& c : kClampCases) {
        SCOPED_TRACE(c.name);
        // Undoes the range a previous row left, such as 5–10. The position needs no reset, as each
        // action sets it.
        dlg.m_slider.SetRange(0, 10);
        c.act(dlg.m_slider);
        EXPECT_EQ(dlg.m_slider.GetRangeMin(), c.min);
        EXPECT_EQ(dlg.m_slider.GetRangeMax(), c.max);
        EXPECT_EQ(dlg.m_slider.GetPos(), c.pos);
    }
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False passes the event on, so the widget still paints and is merely observed.
        return false;
    }
};

TEST_F(TrackbarTest, UnchangedPositionRepaintsNothingAndAMoveRepaints) {
    QWidget* slider = SliderWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(slider->window()));
    PaintCounter counter;
    slider->installEventFilter(&counter);
    // Lets paints left over from opening the window happen first, then drops them from the count.
    QCoreApplication::processEvents();
    counter.paints = 0;
    // The same position and range that SetUp gave, so neither call may cause a paint.
    dlg.m_slider.SetPos(50);
    dlg.m_slider.SetRange(0, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    dlg.m_slider.SetPos(60);
    QTRY_VERIFY(counter.paints > 0);
}

// What the trackbar shows on its window's backing store.
QImage ShownSlider(const QWidget& slider) {
    // The grab covers the whole window, so the trackbar's rectangle is first mapped to window
    // coordinates and then cut out.
    const QRect area(slider.mapTo(slider.window(), QPoint(0, 0)), slider.size());
    return slider.screen()
        ->grabWindow(slider.window()->winId())
        .toImage()
        .copy(area)
        .convertToFormat(QImage::Format_RGB32);
}

void SettleSlider() {
    // More than one round, since handling an event may post further ones, such as the paint that
    // follows an update.
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TEST_F(TrackbarTest, AMoveShowsWhatAWholeRepaintShows) {
    QWidget* slider = SliderWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(slider->window()));
    SettleSlider();
    // Steps of one, which may leave the thumb on its pixels, jumps both ways, the ends; then
    // the same with the focus on the trackbar.
    const int positions[] = {51, 52, 53, 60, 59, 100, 0, 1, 37, 38, 99};
    // The unfocused pass comes first; the focus then stays for the second, where a focus mark may
    // be part of the picture.
    for (const bool focused : {false, true}) {
        if (focused) {
            slider->setFocus();
            SettleSlider();
        }
        for (const int position : positions) {
            SCOPED_TRACE(std::string(focused ? "focused, " : "") + "to " +
                         std::to_string(position));
            dlg.m_slider.SetPos(position);
            SettleSlider();
            // The result of the move alone, which may have repainted just part of the trackbar.
            const QImage moved = ShownSlider(*slider);
            // Schedules the entire widget, giving the reference picture for the same position.
            slider->update();
            SettleSlider();
            ASSERT_EQ(moved, ShownSlider(*slider));
        }
    }
}

TEST_F(TrackbarTest, AMoveDuringATickIsShownWhenTheTickEnds) {
    QWidget* slider = SliderWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(slider->window()));
    SettleSlider();
    // Reached through the dialog's handle so that the test can run a tick itself instead of
    // waiting for a timer.
    velto::qt::WindowSurface* surface =
        velto::qt::WindowObject::fromHandle(dlg.GetSafeHwnd())->surface();
    ASSERT_NE(surface, nullptr);
    constexpr UINT_PTR kTimerId = 1;
    // Small steps from 50 onwards, then a jump back and one forward.
    for (const int position : {60, 61, 62, 20, 99}) {
        SCOPED_TRACE("to " + std::to_string(position));
        // As the dialog's timer runs a tick: the move waits for the tick's frame, then is
        // painted with it, before the event loop runs again.
        dlg.onTimer = [&](UINT_PTR) { dlg.m_slider.SetPos(position); };
        ASSERT_TRUE(surface->tick(kTimerId));
        // Confirms that the handler ran inside the tick and moved the trackbar.
        ASSERT_EQ(dlg.m_slider.GetPos(), position);
        // Grabbed with no event processing since the tick. Settling first would let an ordinary
        // queued paint hide a move that the tick had failed to show.
        const QImage moved = ShownSlider(*slider);
        slider->update();
        SettleSlider();
        ASSERT_EQ(moved, ShownSlider(*slider));
    }
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    int pos;  // from 50 in 0–100, a page being a fifth of the range
};

// A page is 100 / 5 = 20, so Page Down goes from 50 to 70 and Page Up from 50 to 30.
const KeyCase kKeyCases[] = {
    {"Down moves towards the maximum, at the bottom", Qt::Key_Down, 51},
    {"Up moves towards the minimum, at the top", Qt::Key_Up, 49},
    {"Right adds one", Qt::Key_Right, 51},
    {"Left takes one", Qt::Key_Left, 49},
    {"Page Down adds a page", Qt::Key_PageDown, 70},
    {"Page Up takes a page", Qt::Key_PageUp, 30},
    {"Home goes to the minimum", Qt::Key_Home, 0},
    {"End goes to the maximum", Qt::Key_End, 100},
};

TEST_F(TrackbarTest, KeysMoveAVerticalTrackbarAsOnWindows) {
    QWidget* slider = SliderWidget();
    QWidget* window = slider->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The keys are sent to the window, which hands them to the focused widget.
    slider->setFocus();
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Back to 50 for each row, so that the moves do not add up.
        dlg.m_slider.SetPos(50);
        QTest::keyClick(window->windowHandle(), c.key);
        EXPECT_EQ(dlg.m_slider.GetPos(), c.pos);
    }
}

TEST_F(TrackbarTest, KeysStopAtTheEnds) {
    QWidget* window = SliderWidget()->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    SliderWidget()->setFocus();
    // A page further would be 120, so the position must stay at 100.
    dlg.m_slider.SetPos(100);
    QTest::keyClick(window->windowHandle(), Qt::Key_PageDown);
    EXPECT_EQ(dlg.m_slider.GetPos(), 100);
    // The same at the other end, where Up would lead to -1.
    dlg.m_slider.SetPos(0);
    QTest::keyClick(window->windowHandle(), Qt::Key_Up);
    EXPECT_EQ(dlg.m_slider.GetPos(), 0);
}

}  // namespace
