// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The main window at a device pixel ratio of 2: the picture is drawn at twice the pixels,
// with edges as sharp as at 1 (the pens and the mapping scale; nothing is an upscaled bitmap).
// Runs as its own test with QT_SCALE_FACTOR=2; at a ratio of 1 it checks the same at 1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <cstdlib>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "platform/qt/window/window_object.h"
#include "render/drawing_area.h"
#include "res/resource.h"
#include "tests/app/shown_pixels.h"

namespace {

int Luminance(QRgb c) {
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

TEST(HiDpi, PivotDotIsDrawnAtTheWindowsPixelRatioWithSharpEdges) {
    running = false;
    CLinkageDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0);
    QWidget* window = velto::qt::WidgetOf(dlg.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    const QImage image = window->grab().toImage();
    const double ratio = image.devicePixelRatio();
    SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
    // The scaled run says which ratio it asked the toolkit for.
    if (const char* expected = std::getenv("VELTO_EXPECT_PIXEL_RATIO")) {
        ASSERT_EQ(ratio, std::atof(expected));
    }
    EXPECT_EQ(image.width(), std::lround(window->width() * ratio));

    // The crank pivot, logical (375, 375) under MM_LOMETRIC at 96 dpi, the base line 5 px
    // above the client area's bottom; its dot is 30 logical units (3 mm) wide.
    const double scale = 96.0 / 254.0;
    const double cx = 375 * scale * ratio;
    const double cy = (window->height() - 5 - 375 * scale) * ratio;
    const double radius = 15 * scale * ratio;
    const int y = static_cast<int>(cy);
    ASSERT_LT(Luminance(image.pixel(static_cast<int>(cx), y)), 40) << "the dot's centre";

    // Walk left from the centre along the row: dark to the dot's edge, then background.
    int edge = -1;
    int transition = 0;
    for (int x = static_cast<int>(cx); x > cx - 2 * radius; --x) {
        const int lum = Luminance(image.pixel(x, y));
        if (lum > 40 && lum < 200) ++transition;
        if (edge < 0 && lum > 120) edge = x;
    }
    ASSERT_GE(edge, 0);
    EXPECT_NEAR(cx - edge, radius, 1.5 * ratio) << "the dot's radius scales with the ratio";
    EXPECT_LE(transition, 2) << "antialiased edge no wider than two physical pixels";
    dlg.DestroyWindow();
}

// "Copy Picture" at the window's pixel ratio: the clipboard holds the drawing area at the
// screen's own resolution, pixel for pixel what the window shows there.
TEST(HiDpi, CopiedPictureHasTheWindowsDevicePixels) {
    running = false;
    CLinkageDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    QWidget* window = velto::qt::WidgetOf(dlg.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0);
    SettlePainting();
    dlg.SendMessage(WM_SYSCOMMAND, IDM_COPY_PICTURE, 0);
    // The window drawn afresh from what it keeps, at its device pixels (the offscreen screen's
    // grab of the backing store comes at the window's size in logical pixels).
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shown.devicePixelRatio();
    SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const RECT area = DrawingArea(RECT{0, 0, window->width(), window->height()});
    const auto device = [ratio](LONG v) { return static_cast<int>(std::lround(v * ratio)); };
    ASSERT_EQ(copied.width(), device(area.right) - device(area.left));
    ASSERT_EQ(copied.height(), device(area.bottom) - device(area.top));
    for (int y = 0; y < copied.height(); ++y) {
        for (int x = 0; x < copied.width(); ++x) {
            ASSERT_EQ(copied.pixel(x, y), shown.pixel(device(area.left) + x, device(area.top) + y))
                << "at (" << x << ", " << y << ")";
        }
    }
    dlg.DestroyWindow();
}

}  // namespace
