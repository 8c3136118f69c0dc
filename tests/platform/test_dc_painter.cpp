// Device contexts over a painter: the ones window paints use, and a paint context with no
// paint behind it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "platform/paint_dc.h"
#include "platform/pen.h"
#include "platform/qt/paint_hooks.h"
#include "platform/qt/painter_dc_pool.h"
#include "platform/wnd.h"

namespace {

using velto::qt::CreatePainterDC;
using velto::qt::ReleasePainterDC;

// The painter arrives with a red 3 px pen and antialiasing off, two settings that stroking would
// disturb, so any state left behind shows up after the release.
TEST(PainterDC, StrokesOnThePainterAndGivesItBackAsItWas) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPen windowPen(Qt::red, 3);
    painter.setPen(windowPen);
    painter.setRenderHint(QPainter::Antialiasing, false);

    HDC hdc = CreatePainterDC(&painter, 96);
    ASSERT_NE(hdc, nullptr);
    CDC* dc = CDC::FromHandle(hdc);
    ASSERT_NE(dc, nullptr) << "a wrapper for a context nobody owns";
    EXPECT_EQ(dc->GetSafeHdc(), hdc);
    CPen pen(PS_SOLID, 9, RGB(0, 0, 0));
    dc->SelectObject(&pen);
    dc->MoveTo(50, 50);
    // A line back to its own start leaves a dot as wide as the pen. In the default one-to-one
    // mapping 9 px gives a radius of 4.5, so (50, 50) is ink while (50, 56), six pixels down,
    // stays white.
    dc->LineTo(50, 50);
    ReleasePainterDC(hdc);

    EXPECT_EQ(painter.pen(), windowPen);
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(CDC::FromHandle(hdc), nullptr);
    painter.end();
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 56), qRgb(255, 255, 255));
}

TEST(PainterDC, ContextsAreReusedNotAllocatedPerPaint) {
    // No painter is needed here, since only the identity of the handle is compared. Each round
    // releases before the next one creates, so one context serves them all.
    HDC first = CreatePainterDC(nullptr, 96);
    ReleasePainterDC(first);
    for (int paint = 0; paint < 100; ++paint) {
        HDC hdc = CreatePainterDC(nullptr, 96);
        EXPECT_EQ(hdc, first);
        ReleasePainterDC(hdc);
    }
}

TEST(PainterDC, PoolRunsOutCleanlyAndRecovers) {
    std::vector<HDC> open;
    for (int i = 0; i < velto::qt::PainterDcPool::kSize; ++i) {
        open.push_back(CreatePainterDC(nullptr, 96));
        EXPECT_NE(open.back(), nullptr);
    }
    // With kSize contexts open the next request yields a null handle, so callers have to check for
    // it.
    EXPECT_EQ(CreatePainterDC(nullptr, 96), nullptr);
    for (HDC hdc : open) ReleasePainterDC(hdc);
    ReleasePainterDC(open.front());  // twice: ignored
    HDC again = CreatePainterDC(nullptr, 96);
    EXPECT_NE(again, nullptr);
    ReleasePainterDC(again);
}

TEST(PaintDC, WithoutAPaintInProgressDrawsNothingAndDoesNotCrash) {
    struct Case {
        const char* name;
        bool withWindowObject;
    };
    static const Case kCases[] = {{"null window", false}, {"window with no handle", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int pensBefore = AfxGetLivePenCount();
        HDC hdc = nullptr;
        {
            // Declaration order matters: the pen is destroyed first, then the context, then the
            // window it was given.
            CWnd wnd;
            CPaintDC dc(c.withWindowObject ? &wnd : nullptr);
            hdc = dc.GetSafeHdc();
            ASSERT_NE(hdc, nullptr);
            EXPECT_EQ(CDC::FromHandle(hdc), &dc);
            EXPECT_TRUE(dc.m_rcPaint.IsRectEmpty());
            CPen pen(PS_SOLID, 50, RGB(0, 0, 0));
            // A new context already holds a pen, and SelectObject hands it back so that it can be
            // restored.
            CPen* old = dc.SelectObject(&pen);
            EXPECT_NE(old, nullptr);
            EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
            dc.SetViewportOrg(0, 414);
            dc.MoveTo(375, 375);
            EXPECT_TRUE(dc.LineTo(375, 375));
            // The old pen goes back while pen still exists, because pen is destroyed before dc.
            // The returned pointer shows that pen was selected until now.
            EXPECT_EQ(dc.SelectObject(old), &pen);
        }
        EXPECT_EQ(CDC::FromHandle(hdc), nullptr) << "released with the paint context";
        EXPECT_EQ(AfxGetLivePenCount(), pensBefore);
    }
}

TEST(PaintDC, ScreenLogicalDpiIsTheLogicalOne) {
    // Offscreen and Xvfb screens report 96; without a GUI application the default is 96.
    EXPECT_EQ(velto::qt::ScreenLogicalDpi(), 96);
}

}  // namespace
