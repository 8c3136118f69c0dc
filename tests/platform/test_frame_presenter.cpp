// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The X11 presenter: what it puts lands where it was asked to, at the window's pixel ratio,
// and nothing else changes; a window gone under it is a failure it reports, not a hang.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/qt/paint/frame_presenter.h"

namespace {

class XcbPresenter : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs the xcb platform (tests/platform/xvfb_smoke.sh runs it)";
        }
        window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, kBackground);
        window->setPalette(palette);
        window->setFixedSize(200, 150);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The toolkit's own first paint is on the screen before the presenter puts anything.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return Shown().pixel(199, 149) == kBackground.rgb(); }, 5000));
    }

    // The window's pixels on the X server, in window coordinates' device pixels.
    QImage Shown() const {
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static constexpr QColor kBackground{0x20, 0x40, 0x60};
    std::unique_ptr<QWidget> window;
};

TEST_F(XcbPresenter, PutsTheRegionOfItsImageWhereTheImageLiesAndNothingElse) {
    std::unique_ptr<velto::qt::FramePresenter> presenter =
        velto::qt::FramePresenter::create(*window);
    ASSERT_NE(presenter, nullptr);
    const int ratio = static_cast<int>(window->devicePixelRatioF());
    // An image of the part of the window from (20, 10), 120 × 90, each pixel coloured by
    // its place in the image.
    const QPoint origin(20, 10);
    QImage* image = presenter->beginDrawing(origin, QSize(120, 90) * ratio);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->format(), QImage::Format_RGB32);
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) image->setPixel(x, y, qRgb(x, y, 0xc0));
    }
    // Two rectangles, one reaching past the image's right edge, which is not put.
    const QRegion region = QRegion(30, 20, 40, 30) + QRegion(120, 70, 60, 20);
    ASSERT_TRUE(presenter->present(region));
    presenter->finish();

    const QImage shown = Shown();
    const QRegion put = region & QRect(origin, QSize(120, 90));
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at(x / ratio, y / ratio);
            const QRgb expected = put.contains(at)
                                      ? qRgb(x - origin.x() * ratio, y - origin.y() * ratio, 0xc0)
                                      : kBackground.rgb();
            ASSERT_EQ(shown.pixel(x, y), expected) << "at device pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(XcbPresenter, AWindowGoneUnderItIsAFailureAtTheNextDrawing) {
    std::unique_ptr<velto::qt::FramePresenter> presenter =
        velto::qt::FramePresenter::create(*window);
    ASSERT_NE(presenter, nullptr);
    const QSize size = window->size() * static_cast<int>(window->devicePixelRatioF());
    ASSERT_NE(presenter->beginDrawing(QPoint(0, 0), size), nullptr);
    window.reset();
    // The toolkit's destruction of the X window reaches the server before the put.
    QGuiApplication::sync();
    // The put itself cannot tell (nothing waits for the server); the drawing after it does.
    (void)presenter->present(QRegion(0, 0, 10, 10));
    EXPECT_EQ(presenter->beginDrawing(QPoint(0, 0), size), nullptr);
    EXPECT_FALSE(presenter->present(QRegion(0, 0, 10, 10)));
}

}  // namespace
