// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// A paint context inside a real window paint: strokes land on the window where the mapping
// puts them, only inside the region being repainted.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/message_map.h"
#include "platform/paint_dc.h"
#include "platform/pen.h"
#include "platform/qt/window/window_object.h"
#include "test_resources.h"
#include "tests/support/probes.h"

namespace {

// Paints two 30-unit dots (11.3 px) under MM_LOMETRIC with the origin at device (0, 8), above
// the template's button: logical (127, 0) falls on device (48, 8), logical (254, 0) on (96, 8).
constexpr int kDotY = 8;

class CDotDlg : public CDialog {
public:
    CDotDlg() : CDialog(kPlainDialogId) {}
    CRect seenPaintRect;
    HDC seenHdc = nullptr;
    int paints = 0;

    void OnPaint() {
        CPaintDC dc(this);
        ++paints;
        seenPaintRect = dc.m_rcPaint;
        seenHdc = dc.GetSafeHdc();
        CPen pen(PS_SOLID, 30, RGB(0, 0, 0));
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetViewportOrg(0, kDotY);
        CPen* old = dc.SelectObject(&pen);
        for (int x : {127, 254}) {
            dc.MoveTo(x, 0);
            dc.LineTo(x, 0);
        }
        dc.SelectObject(old);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDotDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

bool IsInk(QRgb c) {
    return qRed(c) <= 40 && qGreen(c) <= 40 && qBlue(c) <= 40;
}

class WindowPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create(kPlainDialogId));
        widget = velto::qt::WidgetOf(dlg.m_hWnd);
        ASSERT_NE(widget, nullptr);
    }
    void TearDown() override { dlg.DestroyWindow(); }
    // Paints region of the window into an image, the way an expose of that region would.
    QImage PaintRegion(const QRect& region) {
        QImage image(widget->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        widget->render(&image, QPoint(), QRegion(region));
        return image;
    }
    CDotDlg dlg;
    QWidget* widget = nullptr;
};

TEST_F(WindowPaintTest, StrokesLandWhereTheMappingPutsThem) {
    const int pensBefore = LivePenCount();
    const QImage image = PaintRegion(widget->rect());
    ASSERT_EQ(dlg.paints, 1);
    EXPECT_TRUE(IsInk(image.pixel(48, kDotY)));
    EXPECT_TRUE(IsInk(image.pixel(96, kDotY)));
    EXPECT_TRUE(IsInk(image.pixel(48, kDotY + 4)));
    EXPECT_FALSE(IsInk(image.pixel(48, kDotY + 8)));
    EXPECT_FALSE(IsInk(image.pixel(72, kDotY))) << "between the dots";
    EXPECT_EQ(dlg.seenPaintRect, CRect(0, 0, widget->width(), widget->height()));
    EXPECT_EQ(CDC::FromHandle(dlg.seenHdc), nullptr) << "the context ends with the paint";
    EXPECT_EQ(LivePenCount(), pensBefore);
}

TEST_F(WindowPaintTest, OnlyTheRegionBeingRepaintedIsDrawn) {
    const QRect left(0, 0, 70, widget->height());
    const QImage image = PaintRegion(left);
    ASSERT_EQ(dlg.paints, 1);
    EXPECT_EQ(dlg.seenPaintRect, CRect(0, 0, 70, widget->height()));
    EXPECT_TRUE(IsInk(image.pixel(48, kDotY)));
    EXPECT_EQ(image.pixel(96, kDotY), qRgb(255, 255, 255)) << "outside the region: untouched";
}

TEST_F(WindowPaintTest, WmPaintSentByHandDrawsNothingAndDoesNotCrash) {
    dlg.SendMessage(WM_PAINT);
    EXPECT_EQ(dlg.paints, 1);
    EXPECT_TRUE(dlg.seenPaintRect.IsRectEmpty());
}

}  // namespace
