// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The main window repainted only where its picture changed shows, pixel for pixel, what a
// repaint of the whole window from the same display list shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "model/linkage_state.h"
#include "platform/qt/controls/group_box.h"
#include "platform/qt/paint/text_cells.h"
#include "platform/qt/paint/window_surface.h"
#include "platform/qt/window/window_object.h"
#include "res/resource.h"
#include "tests/app/shown_dialog_test.h"
#include "tests/app/window_picture.h"
#include "tests/support/surface_probe.h"
#include "win_defs.h"

namespace {

using Probe = velto::qt::SurfaceProbe;

// A case's steps, separated by spaces:
//   t      one tick (WM_TIMER, as the dialog's timer sends it), painted before the next step
//   tN     N ticks, each painted
//   T, TN  one tick, or N, as the dialog's timer runs it: painted, and the sliders it moved,
//          as the tick's message returns
//   go     Start: the crank turns on the following ticks;  stop: Stop
//   angle=N speed=N len1=N len2=N   that slider moved to N, as a drag would
//   cover  a plain widget laid over part of the drawing area (another window in front)
//   open   that widget taken away again: the toolkit repaints what it covered
//   overlap  another top-level window over part of the drawing area
//   overlapsliders  another top-level window over the Angle slider and the others
//   close    that window closed: the display shows again what it covered
//   values, labels  "Show Values" or "Label Points" chosen in the system menu (on, or off again)
struct RepaintCase {
    const char* name;
    const char* steps;
};

const RepaintCase kCases[] = {
    {"stopped at the opening pose", "t t t t"},
    {"stopped at poses set by hand", "angle=250 t t angle=600 t t angle=0 t"},
    {"turning", "go t12"},
    {"turning as the timer runs it", "go T12"},
    {"turning fast through the wrap as the timer runs it", "speed=300 angle=700 go T10"},
    {"covered and uncovered while the timer turns it", "go T2 cover T3 open T2"},
    {"turning fast through the wrap at 720", "speed=300 angle=700 go t10"},
    {"Len 1 changed while stopped", "t len1=10 t len1=1 t len1=7 t"},
    {"Len 2 changed while stopped", "t len2=25 t len2=20 t len2=23 t"},
    {"Len 1 and Len 2 changed while turning", "go t3 len1=9 t2 len2=25 t2 len1=2 t len2=21 t2"},
    {"turning, then stopped and changed", "go t4 stop t2 len1=8 t len2=24 t2"},
    {"covered and uncovered while stopped", "t cover t2 open t"},
    {"covered and uncovered while turning", "go t2 cover t5 open t3 cover t open"},
    {"covered, changed under the cover and uncovered", "t cover len1=9 t len2=24 t open t"},
    {"overlapped by another window and shown again while turning", "go t3 overlap t2 close t2"},
    {"sliders overlapped and shown again after the timer turned it",
     "go T3 stop T overlapsliders close T"},
    // The readout's lines change under and beside the links; the letters follow the points.
    {"turning with the values and the letters shown", "values labels go t6 T6"},
    {"values shown at a pose past the rule, changed, hidden while turning",
     "values len1=10 angle=220 t len2=25 t go t3 values t2"},
    {"values shown, covered and uncovered while turning", "values go t2 cover t3 open t2"},
};

class PartialRepaintTest : public ShownDialogFixture<::testing::TestWithParam<RepaintCase>> {
protected:
    void SetUp() override {
        ShownDialogFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        Settle();
    }
    void TearDown() override {
        cover.reset();
        overlap.reset();
        ShownDialogFixture::TearDown();
    }

    // The whole window painted afresh (a grab paints everything anew, the dialog's own pixels
    // from its frame image).
    QImage Full() const { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    velto::qt::WindowSurface& Surface() const {
        return *velto::qt::WindowObject::fromHandle(dlg.GetSafeHwnd())->surface();
    }

    // The last list drawn afresh over the whole client area, as the frame image must hold it:
    // the background, then every item in order within the area the drawing is kept in.
    QImage Afresh() const {
        const velto::qt::WindowSurface& surface = Surface();
        const qreal ratio = widget->devicePixelRatioF();
        QImage image(widget->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.fillRect(widget->rect(), velto::qt::DialogBackground(dlg.GetSafeHwnd()));
        const QRegion area = Probe::confinement(surface).isEmpty() ? QRegion(widget->rect())
                                                                   : Probe::confinement(surface);
        painter.setClipRegion(area);
        // Its text laid out as the window lays it out, each character drawn by the toolkit.
        velto::qt::TextCells cells;
        Probe::frame(surface).replay(painter, area, &cells);
        painter.end();
        const QRect held = Probe::frameImageArea(surface);
        return image.copy(QRect(held.topLeft() * ratio, held.size() * ratio));
    }

    // The pixels every tick's paint decides: the drawing area, which the tick invalidates
    // (beyond it, a stroke is brought up to date only by a paint that covers it), without the
    // controls, which the toolkit paints in its own way; the group box is only a frame, which
    // the dialog's paint shows through.
    QRegion DialogsOwnPixels() const {
        const RECT area = kWindowDrawingArea;
        QRegion region(area.left, area.top, area.right - area.left, area.bottom - area.top);
        for (const QObject* child : widget->children()) {
            const auto* control = qobject_cast<const QWidget*>(child);
            if (control != nullptr && control->isVisible() &&
                dynamic_cast<const velto::qt::GroupBox*>(control) == nullptr) {
                region -= control->geometry();
            }
        }
        // On a display, a window in front hides what lies under it.
        if (overlap != nullptr) {
            region -= QRect(widget->mapFromGlobal(overlap->geometry().topLeft()), overlap->size());
        }
        return region;
    }

    void Run(const std::string& step) {
        if (step == "values" || step == "labels") {
            dlg.SendMessage(WM_SYSCOMMAND, step == "values" ? IDM_SHOW_VALUES : IDM_LABEL_POINTS, 0);
            Settle();
        } else if (step == "go") {
            running = true;
        } else if (step == "stop") {
            running = false;
        } else if (step == "cover") {
            // Over the right half of the links and part of the sliders beside them.
            cover = std::make_unique<QWidget>(widget);
            cover->setAutoFillBackground(true);
            QPalette palette = cover->palette();
            palette.setColor(QPalette::Window, Qt::darkCyan);
            cover->setPalette(palette);
            cover->setGeometry(widget->width() / 3, widget->height() / 4, widget->width() / 2,
                               widget->height() / 2);
            cover->show();
            Settle();
        } else if (step == "open") {
            cover.reset();
            Settle();
        } else if (step == "overlap" || step == "overlapsliders") {
            overlap = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
            overlap->setAutoFillBackground(true);
            const QPoint at = step == "overlap" ? QPoint(widget->width() / 4, 60)
                                                : QPoint(widget->width() * 3 / 4, 0);
            overlap->setGeometry(
                QRect(widget->mapToGlobal(at), QSize(widget->width() / 3, widget->height() / 3)));
            overlap->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(overlap.get()));
            Settle();
        } else if (step == "close") {
            overlap.reset();
            // The display asks for what was covered; the window is shown again when it has
            // answered (or, if it never does, the comparison below fails). The drawing area
            // may lie clear of what was covered, the Angle slider not: both are waited for.
            (void)QTest::qWaitFor(
                [this] {
                    const QImage shown = Shown();
                    const QImage full = Full();
                    return Differing(shown, full) == 0 &&
                           Differing(shown, full, AngleSlidersPixels()) == 0;
                },
                5000);
        } else if (step[0] == 't') {
            const int count = step.size() > 1 ? std::stoi(step.substr(1)) : 1;
            for (int tick = 0; tick < count; ++tick) Tick();
        } else if (step[0] == 'T') {
            const int count = step.size() > 1 ? std::stoi(step.substr(1)) : 1;
            for (int tick = 0; tick < count; ++tick) {
                // As the dialog's timer sends it: a tick of its surface.
                ASSERT_TRUE(Surface().tick(ID_TIMER_ANIMATE));
                Settle();
            }
        } else {
            const std::size_t equals = step.find('=');
            ASSERT_NE(equals, std::string::npos) << "unknown step";
            const std::string slider = step.substr(0, equals);
            const int id = slider == "angle"   ? IDC_SLIDER_ANGLE
                           : slider == "speed" ? IDC_SLIDER_SPEED
                           : slider == "len1"  ? IDC_SLIDER_LEN1
                                               : IDC_SLIDER_LEN2;
            dlg.GetDlgItem(id)->SendMessage(TBM_SETPOS, TRUE, std::stoi(step.substr(equals + 1)));
            Settle();
        }
    }

    // The Angle slider's pixels, which the ticks move, where nothing lies over them.
    QRegion AngleSlidersPixels() {
        QRegion region(
            velto::qt::WidgetOf(dlg.GetDlgItem(IDC_SLIDER_ANGLE)->GetSafeHwnd())->geometry());
        if (cover != nullptr) region -= cover->geometry();
        if (overlap != nullptr) {
            region -= QRect(widget->mapFromGlobal(overlap->geometry().topLeft()), overlap->size());
        }
        return region;
    }

    // Pixels of the dialog's own (or of painted) that differ between shown and full; the
    // first in first.
    int Differing(const QImage& shown, const QImage& full, QPoint* first = nullptr) const {
        return Differing(shown, full, DialogsOwnPixels(), first);
    }
    int Differing(const QImage& shown, const QImage& full, const QRegion& painted,
                  QPoint* first = nullptr) const {
        const int ratio = static_cast<int>(widget->devicePixelRatioF());
        int differing = 0;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                if (painted.contains(QPoint(x / ratio, y / ratio)) &&
                    shown.pixel(x, y) != full.pixel(x, y)) {
                    if (differing++ == 0 && first != nullptr) *first = QPoint(x, y);
                }
            }
        }
        return differing;
    }

    std::unique_ptr<QWidget> cover;
    std::unique_ptr<QWidget> overlap;
};

TEST_P(PartialRepaintTest, ScreenEqualsAFullRepaintAfterEveryStep) {
    const RepaintCase& c = GetParam();
    std::istringstream steps(c.steps);
    std::string step;
    int index = 0;
    while (steps >> step) {
        SCOPED_TRACE("step " + std::to_string(index++) + " \"" + step + "\"");
        Run(step);
        const QImage shown = Shown();
        const QImage full = Full();
        ASSERT_EQ(shown.size(), full.size());
        QPoint first(-1, -1);
        ASSERT_EQ(Differing(shown, full, &first), 0)
            << "shown, first at (" << first.x() << ", " << first.y() << ")";
        // The Angle slider as the toolkit paints it, however its strips reached the screen.
        ASSERT_EQ(Differing(shown, full, AngleSlidersPixels(), &first), 0)
            << "Angle slider shown, first at (" << first.x() << ", " << first.y() << ")";
        // The frame image the repaints come from holds what the list draws, everywhere.
        const QImage image = Probe::frameImage(Surface()).convertToFormat(QImage::Format_RGB32);
        const QImage afresh = Afresh();
        ASSERT_EQ(image.size(), afresh.size());
        int imageDiffering = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != afresh.pixel(x, y) && imageDiffering++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
        ASSERT_EQ(imageDiffering, 0)
            << "frame image, first at (" << first.x() << ", " << first.y() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(PosesAndSliders, PartialRepaintTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RepaintCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

}  // namespace

namespace {

// Minimized, the dialog paints its icon; restored, it shows its picture again, not the
// icon kept from while it was minimized.
// The same window and steps, without a table.
class RestoreTest : public PartialRepaintTest {};

TEST_F(RestoreTest, RestoredWindowShowsThePictureAgain) {
    Run("t");
    const QImage before = Shown();
    dlg.ShowWindow(SW_MINIMIZE);
    Settle();
    ASSERT_TRUE(dlg.IsIconic());
    Run("t");
    dlg.ShowWindow(SW_RESTORE);
    Settle();
    ASSERT_FALSE(dlg.IsIconic());
    // Before the next tick (as with the timer stopped): the expose of the restored window, as a
    // window system sends it, shows the picture.
    widget->repaint();
    Settle();
    const QImage restored = Shown();
    int changedByRestore = 0;
    for (const QRect& rect : DialogsOwnPixels()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                changedByRestore += restored.pixel(x, y) != before.pixel(x, y);
            }
        }
    }
    EXPECT_EQ(changedByRestore, 0) << "the picture, not the icon, before any tick";
    Run("t");
    const QRegion painted = DialogsOwnPixels();
    const QImage shown = Shown();
    const QImage full = Full();
    int differing = 0;
    int changed = 0;
    for (const QRect& rect : painted) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                differing += shown.pixel(x, y) != full.pixel(x, y);
                changed += shown.pixel(x, y) != before.pixel(x, y);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(changed, 0) << "the same pose as before it was minimized";
}

}  // namespace
