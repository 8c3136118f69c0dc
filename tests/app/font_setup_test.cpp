// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The main window under the font set-up this process was given: tests/app/font_setups.sh
// runs it once per set-up, each with a fontconfig configuration of its own whose default
// sans is another face, on an Xvfb of its own. VELTO_EXPECT_FONT names the face the dialog
// must obtain (default DejaVu Sans); VELTO_EXPECT_CONFINED=1 says the dialog falls back to
// another face and its picture must then stay wholly inside its frame. The pixels are the X
// server's: on another platform the test skips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "platform/qt/controls/group_box.h"
#include "platform/qt/window/window_object.h"
#include "platform/slider_ctrl.h"
#include "res/resource.h"

namespace {

std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// The window's pixels as the X server holds them, once two reads in a row agree (what the
// toolkit sent has all arrived); a null image when they do not within 5 s.
QImage Shot(QWidget* window) {
    QImage previous;
    QImage image;
    const bool settled = QTest::qWaitFor(
        [&] {
            previous = image;
            image = window->screen()
                        ->grabWindow(window->winId())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
            return !image.isNull() && image == previous;
        },
        5000);
    return settled ? image : QImage();
}

struct Pose {
    int len1;
    int len2;
    int angle;
};

// The mechanism's widest reaches: both lengths at their ends, the crank all the way round.
std::vector<Pose> Poses() {
    std::vector<Pose> poses;
    for (int len1 : {1, 10}) {
        for (int len2 : {20, 25}) {
            for (int angle = 0; angle < 360; angle += 45) poses.push_back({len1, len2, angle});
        }
    }
    return poses;
}

TEST(FontSetup, ThePictureStaysClearOfTheControlColumnAndInsideItsFrameWhenConfined) {
    const std::string expectedFont = Env("VELTO_EXPECT_FONT", "DejaVu Sans");
    const bool confined = Env("VELTO_EXPECT_CONFINED", "0") == "1";
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "reads the X server's pixels: tests/app/font_setups.sh runs it on an Xvfb";
    }
    running = false;
    CLinkageDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    QWidget* window = velto::qt::WidgetOf(dlg.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(QFontInfo(window->font()).family().toStdString(), expectedFont);
    // The script compares the sizes of the set-ups.
    std::printf("client %dx%d\n", window->width(), window->height());

    QRect frame;
    std::vector<QRect> controls;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<velto::qt::GroupBox*>(child) != nullptr) {
            frame = child->geometry();
        } else {
            controls.push_back(child->geometry());
        }
    }
    ASSERT_FALSE(frame.isEmpty());
    const auto onAControl = [&controls](int x, int y) {
        for (const QRect& r : controls) {
            if (r.contains(x, y)) return true;
        }
        return false;
    };
    const QRgb background = velto::qt::DialogBackground(dlg.GetSafeHwnd()).rgb();

    auto* len1 = static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_SLIDER_LEN1));
    auto* len2 = static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_SLIDER_LEN2));
    auto* angle = static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_SLIDER_ANGLE));
    ASSERT_TRUE(len1 && len2 && angle);
    for (const Pose& pose : Poses()) {
        SCOPED_TRACE("len1 " + std::to_string(pose.len1) + " len2 " + std::to_string(pose.len2) +
                     " angle " + std::to_string(pose.angle));
        len1->SetPos(pose.len1);
        len2->SetPos(pose.len2);
        angle->SetPos(pose.angle);
        dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0);
        window->repaint();
        const QImage image = Shot(window);
        ASSERT_FALSE(image.isNull()) << "the X server's pixels of the window did not settle";
        ASSERT_EQ(image.size(), window->size());
        int inked = 0;
        int inkedInside = 0;
        QPoint first;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == background || onAControl(x, y)) continue;
                if (frame.contains(x, y)) ++inkedInside;
                // Right of the frame is the control column; when confined, all outside it.
                const bool watched = x > frame.right() || (confined && !frame.contains(x, y));
                if (watched && inked++ == 0) first = QPoint(x, y);
            }
        }
        // A picture that is not on the screen would leave nothing outside the frame either.
        ASSERT_GT(inkedInside, 0) << "no picture inside the frame";
        EXPECT_EQ(inked, 0) << "ink outside the frame, first at " << first.x() << "," << first.y()
                            << "; frame right edge " << frame.right();
    }
    dlg.DestroyWindow();
}

}  // namespace
