// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The window's items for teaching, reached from the keyboard as a user reaches them: the
// system menu's checked "Trace Coupler Point" and "Copy Picture", and the sliders' value tips.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QXmlStreamReader>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "model/linkage_state.h"
#include "platform/image_dc.h"
#include "platform/menu.h"
#include "platform/qt/window/window_object.h"
#include "platform/svg_dc.h"
#include "render/pose_picture.h"
#include "res/resource.h"
#include "tests/app/linkage_dlg_test_access.h"
#include "tests/app/shown_dialog_test.h"
#include "tests/app/window_picture.h"

namespace {

using Access = LinkageDlgTestAccess;

// The deadline for anything awaited here.
constexpr int kDeadlineMs = 5000;

// The window is made active before each test because these tests send their keys to it as a whole,
// and the toolkit passes such a key on to the widget that has the focus.
class TeachingItemsTest : public ShownDialogTest {
protected:
    void SetUp() override {
        ShownDialogTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be looked for here before widget is used.
        if (HasFatalFailure()) return;
        dlg.ShowWindow(SW_SHOW);
        widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    }

    // Opens the system menu with keys, hands the open menu to inspect, then presses key in it
    // (Escape to dismiss). False when no menu opened before the deadline.
    bool UseSystemMenu(const QKeySequence& opener, const std::function<void(QMenu&)>& inspect,
                       Qt::Key key) {
        // The callback below sets this by reference, and the wait at the end watches it. A menu
        // may run an event loop of its own while open, so the callback, not the code after the key
        // press, is what inspects and closes it.
        bool opened = false;
        auto* poll = new QTimer;
        poll->setInterval(10);
        // Runs every 10 ms and does nothing until a popup is visible. It then stops before calling
        // inspect, so that events handled during the inspection or the key press can't start a
        // second round on the same menu.
        QObject::connect(poll, &QTimer::timeout, [&opened, poll, inspect, key] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            opened = true;
            // An ASSERT that fails inside inspect leaves only inspect. The key is still pressed
            // afterwards, so the menu doesn't stay open.
            inspect(*menu);
            QTest::keyClick(menu, key);
        });
        // Started before the opener is sent, so that it's already running if sending the keys
        // doesn't return until the menu closes.
        poll->start();
        // With poll as its context object, this deadline is dropped once poll has been deleted, so
        // it doesn't touch the timer after a menu was found.
        QTimer::singleShot(kDeadlineMs, poll, [poll] {
            // No menu came: stop polling, so that the test fails instead of hanging.
            poll->stop();
            poll->deleteLater();
        });
        QTest::keySequence(widget->windowHandle(), opener);
        if (!QTest::qWaitFor([&opened] { return opened; }, kDeadlineMs)) return false;
        Settle();
        return opened;
    }

    // Finds an item by the command id kept in its data, not by its text, which the tests check
    // separately. Separators are skipped, and the result is null when no item carries the command.
    static QAction* ActionFor(QMenu& menu, UINT command) {
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator() && action->data().toUInt() == command) return action;
        }
        return nullptr;
    }
};

const QKeySequence kMenuKeys[] = {QKeySequence(Qt::SHIFT | Qt::Key_F10),
                                  QKeySequence(Qt::Key_Menu)};

TEST_F(TeachingItemsTest, TraceItemIsCheckedWhileTheTraceIsOnAndTIsItsKey) {
    for (const QKeySequence& opener : kMenuKeys) {
        SCOPED_TRACE(opener.toString().toStdString());
        // On comes first because a new dialog has no trace. Each opener's round ends with the
        // trace off again, so the second opener starts from the same state as the first.
        for (const bool on : {true, false}) {
            SCOPED_TRACE(on ? "turning it on" : "turning it off");
            bool checkable = false;
            bool checkedBefore = !on;
            ASSERT_TRUE(UseSystemMenu(
                opener,
                [&](QMenu& menu) {
                    QAction* trace = ActionFor(menu, IDM_TRACE_COUPLER);
                    ASSERT_NE(trace, nullptr);
                    EXPECT_EQ(trace->text().toStdString(), "&Trace Coupler Point");
                    checkable = trace->isCheckable();
                    checkedBefore = trace->isChecked();
                },
                Qt::Key_T));
            EXPECT_TRUE(checkable);
            EXPECT_EQ(checkedBefore, !on) << "the check mark before the item was chosen";
            // The trace is read only after a tick: turned on, it must hold something by then, and
            // turned off, it must be empty.
            Tick();
            EXPECT_EQ(Access::Trace(dlg).IsEmpty(), !on) << "the trace after the next tick";
        }
    }
}

struct CheckItemCase {
    const char* name;
    UINT id;
    const char* text;
    Qt::Key key;
    bool (*on)(CLinkageDlg& dlg);  // whether the item's behaviour is on
};

const CheckItemCase kCheckItems[] = {
    {"Label Points", IDM_LABEL_POINTS, "&Label Points", Qt::Key_L,
     [](CLinkageDlg& d) { return Access::LabelPoints(d); }},
    {"Show Values", IDM_SHOW_VALUES, "Show &Values", Qt::Key_V,
     [](CLinkageDlg& d) { return Access::ShowValues(d); }},
};

TEST_F(TeachingItemsTest, LabelAndValueItemsAreCheckedWhileOnAndTheirLettersAreTheirKeys) {
    for (const CheckItemCase& c : kCheckItems) {
        SCOPED_TRACE(c.name);
        for (const bool on : {true, false}) {
            SCOPED_TRACE(on ? "turning it on" : "turning it off");
            bool checkable = false;
            bool checkedBefore = !on;
            int position = -1;
            ASSERT_TRUE(UseSystemMenu(
                kMenuKeys[0],
                [&](QMenu& menu) {
                    QAction* item = ActionFor(menu, c.id);
                    ASSERT_NE(item, nullptr);
                    EXPECT_EQ(item->text().toStdString(), c.text);
                    checkable = item->isCheckable();
                    checkedBefore = item->isChecked();
                    position = static_cast<int>(menu.actions().indexOf(item));
                    // After "Trace Coupler Point", Label Points then Show Values, then Copy.
                    QAction* trace = ActionFor(menu, IDM_TRACE_COUPLER);
                    ASSERT_NE(trace, nullptr);
                    EXPECT_EQ(position - menu.actions().indexOf(trace),
                              c.id == IDM_LABEL_POINTS ? 1 : 2);
                },
                c.key));
            EXPECT_TRUE(checkable);
            EXPECT_EQ(checkedBefore, !on) << "the check mark before the item was chosen";
            EXPECT_EQ(c.on(dlg), on);
        }
    }
}

TEST_F(TeachingItemsTest, CopyPicturePutsThePoseAsVeltoPoseDrawsItAsBitmapAndSvg) {
    const struct {
        const char* name;
        bool trace;
        bool labels;
        int angle;
    } cases[] = {{"the opening pose", false, false, 90},
                 {"another pose with its trace and letters", true, true, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->clear();
        Access::Angle(dlg).SetPos(c.angle);
        if (c.trace != Access::TraceOn(dlg)) dlg.SendMessage(WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
        if (c.labels != Access::LabelPoints(dlg)) {
            dlg.SendMessage(WM_SYSCOMMAND, IDM_LABEL_POINTS, 0);
        }
        Tick();
        ASSERT_TRUE(UseSystemMenu(
            kMenuKeys[0],
            [](QMenu& menu) {
                QAction* copy = ActionFor(menu, IDM_COPY_PICTURE);
                ASSERT_NE(copy, nullptr);
                EXPECT_EQ(copy->text().toStdString(), "Copy &Picture");
                EXPECT_FALSE(copy->isCheckable());
            },
            Qt::Key_P));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->hasImage());
        ASSERT_TRUE(data->hasFormat("image/svg+xml"));
        const QImage copied =
            QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        // Twice the frame's inside, 574 x 333 pixels at DejaVu Sans 8 pt, 96 dpi.
        ASSERT_EQ(copied.width(), 1148);
        ASSERT_EQ(copied.height(), 666);
        // velto-pose's picture of the pose at that size: --png --size 1148x666 [--trace]
        // [--labels] ANGLE 5 20.
        PictureRequest request;
        request.angle = c.angle;
        request.len1 = 5;
        request.len2 = 20;
        request.width = 1148;
        request.height = 666;
        request.trace = c.trace;
        request.labels = c.labels;
        const int dpi = pictureMapping(1148, 666).logicalDpi;
        CImageDC expected(1148, 666, kPictureBackground, 1.0, dpi);
        drawPosePicture(expected, request);
        int dark = 0;
        for (int y = 0; y < copied.height(); ++y) {
            const std::uint32_t* row = expected.PixelRow(y);
            ASSERT_NE(row, nullptr);
            for (int x = 0; x < copied.width(); ++x) {
                ASSERT_EQ(copied.pixel(x, y) | 0xFF000000u, row[x])
                    << "at (" << x << ", " << y << ")";
                dark += qGray(copied.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        // Opaque white with the mechanism on it: corners white, a few thousand dark pixels.
        EXPECT_EQ(copied.pixel(0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(copied.pixel(1147, 665), 0xFFFFFFFFu);
        EXPECT_GT(dark, 3000);
        // The vector picture: velto-pose's SVG of the same pose, byte for byte.
        CSvgDC svg(1148, 666, kPictureBackground, dpi,
                   "Velto pose: ANGLE " + std::to_string(c.angle) + ", LEN1 5, LEN2 20");
        drawPosePicture(svg, request);
        std::string bytes;
        ASSERT_TRUE(svg.Finish(bytes));
        EXPECT_EQ(data->data("image/svg+xml").toStdString(), bytes);
        QXmlStreamReader xml(data->data("image/svg+xml"));
        int strokes = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                (xml.name() == u"polyline" || xml.name() == u"circle")) {
                ++strokes;
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        // velto-pose --svg writes 20 lines and 6 dots for a pose (its links, supports and
        // joints), and with --trace --labels its paths' and letters' strokes besides.
        EXPECT_EQ(strokes >= 700, c.trace);
        EXPECT_GE(strokes, 26);
    }
}

// The tip windows open now.
std::vector<QLabel*> VisibleTips() {
    // Pointers to labels the toolkit side owns. They're good only while the tips exist, so the
    // tests ask again after each step that may change or close a tip.
    std::vector<QLabel*> tips;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* label = qobject_cast<QLabel*>(top);
        if (label != nullptr && label->isVisible() && label->windowType() == Qt::ToolTip) {
            tips.push_back(label);
        }
    }
    return tips;
}

struct TipCase {
    const char* name;
    int id;
    int start;
    Qt::Key key;
    int position;     // after the key
    const char* tip;  // the value shown
};

// The Speed tip is the position divided by 10 with the remainder dropped: 31 shows 3, 299 shows
// 29, and going from 39 to 40 reaches 4. The other sliders show the position itself. Down and
// Right raise the position, and Up lowers it, as 300 to 299 shows.
const TipCase kTipCases[] = {
    {"Angle in degrees", IDC_SLIDER_ANGLE, 90, Qt::Key_Down, 91, "91"},
    {"Len 1 in model units", IDC_SLIDER_LEN1, 5, Qt::Key_End, 10, "10"},
    {"Len 2 in model units", IDC_SLIDER_LEN2, 20, Qt::Key_PageDown, 21, "21"},
    {"Speed in degrees a tick", IDC_SLIDER_SPEED, 30, Qt::Key_Right, 31, "3"},
    {"Speed 40 is 4 degrees a tick", IDC_SLIDER_SPEED, 39, Qt::Key_Right, 40, "4"},
    {"Speed at its top", IDC_SLIDER_SPEED, 300, Qt::Key_Up, 299, "29"},
};

TEST_F(TeachingItemsTest, AKeyMovingASliderShowsItsValueBesideItAWhile) {
    // Each case ends by waiting until its tip has gone, so the next one starts with none open.
    for (const TipCase& c : kTipCases) {
        SCOPED_TRACE(c.name);
        CWnd* control = dlg.GetDlgItem(c.id);
        ASSERT_NE(control, nullptr);
        control->SendMessage(TBM_SETPOS, TRUE, c.start);
        auto* slider = qobject_cast<QSlider*>(velto::qt::WidgetOf(control->GetSafeHwnd()));
        ASSERT_NE(slider, nullptr);
        // The key is sent to the window, so the slider must hold the focus to receive it.
        slider->setFocus();
        Settle();
        ASSERT_TRUE(VisibleTips().empty()) << "a tip before any key";

        QTest::keyClick(widget->windowHandle(), c.key);
        Settle();
        EXPECT_EQ(control->SendMessage(TBM_GETPOS), c.position);
        const std::vector<QLabel*> tips = VisibleTips();
        ASSERT_EQ(tips.size(), 1u);
        const QLabel* tip = tips.front();
        EXPECT_EQ(tip->text().toStdString(), c.tip);

        // Beside the slider: left of a vertical one, above a horizontal one, level with it.
        const QRect bar(slider->mapToGlobal(QPoint(0, 0)), slider->size());
        // A top-level window's frame is in screen coordinates, which is why the slider's rectangle
        // was mapped to them too.
        const QRect box = tip->frameGeometry();
        if (slider->orientation() == Qt::Vertical) {
            // The gap may be at most 10 pixels: with the slider's left edge at 300, the tip's
            // right edge must lie from 290 to 300, and its middle must be within the slider's
            // height.
            EXPECT_LE(box.right(), bar.left());
            EXPECT_GE(box.right(), bar.left() - 10);
            EXPECT_GE(box.center().y(), bar.top());
            EXPECT_LE(box.center().y(), bar.bottom());
        } else {
            EXPECT_LE(box.bottom(), bar.top());
            EXPECT_GE(box.bottom(), bar.top() - 10);
            EXPECT_GE(box.center().x(), bar.left());
            EXPECT_LE(box.center().x(), bar.right());
        }

        // The keyboard stays with the slider, and screen readers still read its position.
        EXPECT_EQ(QApplication::focusWidget(), slider);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(slider);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->valueInterface(), nullptr);
        // This is the slider's raw position and not the tip's text: 31 where the Speed tip reads
        // 3.
        EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), c.position);

        // Left alone, the tip goes.
        EXPECT_TRUE(QTest::qWaitFor([] { return VisibleTips().empty(); }, kDeadlineMs));
    }
}

TEST_F(TeachingItemsTest, DraggingTheThumbShowsTheValueUntilTheButtonIsReleased) {
    CWnd* control = dlg.GetDlgItem(IDC_SLIDER_SPEED);
    auto* slider = qobject_cast<QSlider*>(velto::qt::WidgetOf(control->GetSafeHwnd()));
    ASSERT_NE(slider, nullptr);
    // The thumb pressed and moved, as a drag moves it.
    slider->setSliderDown(true);
    // The value follows the thumb while it's still held down, so the position reads 120 before any
    // release, and the tip shows 120 / 10 = 12.
    slider->setSliderPosition(120);
    Settle();
    EXPECT_EQ(control->SendMessage(TBM_GETPOS), 120);
    std::vector<QLabel*> tips = VisibleTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips.front()->text().toStdString(), "12");
    slider->setSliderPosition(75);
    Settle();
    // Fetched anew after the second move. There must still be one tip, now with 75 / 10 cut to 7,
    // and not a second beside the first.
    tips = VisibleTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips.front()->text().toStdString(), "7");
    // Here the tip must be gone as soon as the events are handled, with no waiting, unlike the tip
    // of a key press, which stays a while.
    slider->setSliderDown(false);
    Settle();
    EXPECT_TRUE(VisibleTips().empty()) << "the tip goes with the button";
}

TEST_F(TeachingItemsTest, PositionsSetByTheProgramShowNoTip) {
    // A global the dialog's ticks read. The fixture's TearDown sets it back to false for the tests
    // that follow.
    running = true;
    for (int i = 0; i < 3; ++i) Tick();  // the crank turns the Angle slider
    dlg.GetDlgItem(IDC_SLIDER_LEN1)->SendMessage(TBM_SETPOS, TRUE, 8);
    Settle();
    EXPECT_TRUE(VisibleTips().empty());
}

}  // namespace

namespace {

// The system menu's own items where the toolkit runs: Move only where a program can move its
// window (not on Wayland, where only the compositor moves a window, on a press of the pointer).
// The registration says which is expected (VELTO_EXPECT_MOVE, 1 unless set).
TEST(SystemMenuDefaults, MoveIsOfferedOnlyWhereTheWindowCanBeMoved) {
    const char* expect = std::getenv("VELTO_EXPECT_MOVE");
    // Only the exact value 0 means that Move isn't expected. Unset, or set to anything else, it
    // is.
    const bool move = expect == nullptr || std::string(expect) != "0";
    SCOPED_TRACE("platform " + QGuiApplication::platformName().toStdString());
    // No fixture here, so the test creates the dialog and destroys its window itself, and never
    // shows it.
    CLinkageDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) ids.push_back(menu->GetMenuItemID(i));
    const std::vector<UINT> own =
        move ? std::vector<UINT>{SC_MOVE, SC_CLOSE} : std::vector<UINT>{SC_CLOSE};
    // Checked first, because the comparison below takes own.size() entries from the front of ids
    // and would run past the end of a shorter list.
    ASSERT_GE(ids.size(), own.size());
    // Only the front of the menu is compared, so items added after these don't matter. Where Move
    // isn't expected, SC_CLOSE must come first, so a Move item ahead of it fails the test.
    EXPECT_EQ(std::vector<UINT>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(own.size())),
              own);
    dlg.DestroyWindow();
}

}  // namespace
