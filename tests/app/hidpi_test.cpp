// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The main window at a device pixel ratio of 2: the picture is drawn at twice the pixels,
// with edges as sharp as at 1 (the pens and the mapping scale; nothing is an upscaled bitmap).
// Runs as its own test with QT_SCALE_FACTOR=2 and with 1.5 (144 dpi); at a ratio of 1 it
// checks the same at 1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "platform/qt/controls/group_box.h"
#include "platform/qt/window/window_object.h"
#include "platform/image_dc.h"
#include "render/pose_picture.h"
#include "res/resource.h"
#include "tests/app/shown_pixels.h"
#include "tests/app/window_picture.h"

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

    // The crank pivot, model (0, 0), where the window places the picture; its dot is 30
    // logical units (3 mm) wide at any scale of the picture.
    const WindowPixel pivot(Point{0, 0});
    const double cx = pivot.x * ratio;
    const double cy = pivot.y * ratio;
    const double radius = 15 * (96.0 / 254.0) * ratio;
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

// "Copy Picture" at the window's pixel ratio: the clipboard holds velto-pose's picture of the
// pose at twice the drawing area's size in the window's pixels, whatever the ratio; a ratio of
// 2 gives the screen's own resolution of the area.
TEST(HiDpi, CopiedPictureIsTwiceTheDrawingAreaWhateverThePixelRatio) {
    running = false;
    CLinkageDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    QWidget* window = velto::qt::WidgetOf(dlg.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0);
    SettlePainting();
    dlg.SendMessage(WM_SYSCOMMAND, IDM_COPY_PICTURE, 0);
    SCOPED_TRACE("device pixel ratio " + std::to_string(window->devicePixelRatioF()));
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const RECT area = kWindowDrawingArea;
    PictureRequest request;
    request.angle = 90;  // the opening pose
    request.len1 = 5;
    request.len2 = 20;
    request.width = 2 * (area.right - area.left);
    request.height = 2 * (area.bottom - area.top);
    ASSERT_EQ(copied.width(), request.width);
    ASSERT_EQ(copied.height(), request.height);
    CImageDC expected(request.width, request.height, kPictureBackground, 1.0,
                      pictureMapping(request.width, request.height).logicalDpi);
    drawPosePicture(expected, request);
    for (int y = 0; y < copied.height(); ++y) {
        const std::uint32_t* row = expected.PixelRow(y);
        ASSERT_NE(row, nullptr);
        for (int x = 0; x < copied.width(); ++x) {
            ASSERT_EQ(copied.pixel(x, y), row[x]) << "at (" << x << ", " << y << ")";
        }
    }
    dlg.DestroyWindow();
}

// No pixel of the picture outside the frame's inside, at the window's pixel ratio, for the
// poses that reach furthest left, right and down and a few between: outside it the window
// shows the same pixels whatever the pose, and none as dark as the picture's black.
TEST(HiDpi, NoPicturePixelLiesOutsideTheFramesInside) {
    running = false;
    CLinkageDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    QWidget* window = velto::qt::WidgetOf(dlg.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    auto* len1 = static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_SLIDER_LEN1));
    auto* len2 = static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_SLIDER_LEN2));
    auto* angle = static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_SLIDER_ANGLE));
    ASSERT_TRUE(len1 && len2 && angle);
    // The controls other than the frame, whose own pixels (text, grooves, a slider's thumb)
    // may be dark and move.
    std::vector<QRect> controls;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<velto::qt::GroupBox*>(child) == nullptr)
            controls.push_back(child->geometry());
    }
    const struct {
        int len1;
        int len2;
        int angle;
    } kPoses[] = {{10, 20, 180}, {10, 25, 0}, {1, 20, 90}, {5, 22, 300}, {10, 21, 600}};
    QImage first;
    double ratio = 1;
    for (const auto& pose : kPoses) {
        SCOPED_TRACE("len1 " + std::to_string(pose.len1) + " len2 " + std::to_string(pose.len2) +
                     " angle " + std::to_string(pose.angle));
        len1->SetPos(pose.len1);
        len2->SetPos(pose.len2);
        angle->SetPos(pose.angle);
        dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0);
        SettlePainting();
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ratio = image.devicePixelRatio();
        if (first.isNull()) first = image;
        ASSERT_EQ(image.size(), first.size());
        int inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The pixel's centre in the window's pixels at a ratio of 1.
                const double wx = (x + 0.5) / ratio;
                const double wy = (y + 0.5) / ratio;
                const bool inArea = wx >= kWindowDrawingArea.left &&
                                    wx < kWindowDrawingArea.right && wy >= kWindowDrawingArea.top &&
                                    wy < kWindowDrawingArea.bottom;
                const QRgb pixel = image.pixel(x, y);
                if (inArea) {
                    inside += Luminance(pixel) < 40 ? 1 : 0;
                    continue;
                }
                bool onControl = false;
                for (const QRect& r : controls) onControl = onControl || r.contains(QPoint(wx, wy));
                if (onControl) continue;
                ASSERT_EQ(pixel, first.pixel(x, y))
                    << "outside the frame's inside, changed with the pose at (" << x << ", " << y
                    << ")";
                ASSERT_GT(Luminance(pixel), 100)
                    << "ink outside the frame's inside at (" << x << ", " << y << ")";
            }
        }
        // A picture that is not drawn would leave nothing outside either.
        EXPECT_GT(inside, 100) << "no picture inside the frame";
    }
    SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
    dlg.DestroyWindow();
}

}  // namespace
