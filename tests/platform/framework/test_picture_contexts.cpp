// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Pictures as the port's device contexts: CImageDC and CSvgDC make their context with the
// toolkit, draw on it with the calls a paint's context takes, read it back through it and
// delete it, as the test port records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image_dc.h"
#include "platform/pen.h"
#include "platform/svg_dc.h"
#include "tests/platform/port/test_port.h"

namespace testport = velto::testport;

namespace {

// Drives the two picture classes through making, drawing, reading back and deleting, and compares
// what the port recorded with the exact lines expected. The record is shared by the whole process,
// so the first two tests clear it before the calls they compare. Handle numbers are read from the
// handles instead of being written in, since the port hands out whichever is free.
TEST(PictureContexts, AnImageIsAContextMadeDrawnReadAndDeletedThroughThePort) {
    testport::ClearCalls();
    HDC hDC = nullptr;
    {
        CImageDC image(40, 30, RGB(1, 2, 3), 2.0, 120);
        hDC = image.GetSafeHdc();
        ASSERT_NE(hDC, nullptr);
        EXPECT_EQ(CDC::FromHandle(hDC), &image);
        EXPECT_EQ(image.PixelWidth(), 80);
        EXPECT_EQ(image.PixelHeight(), 60);
        ASSERT_NE(image.PixelRow(59), nullptr);
        // The 2.0 scale turns 40 by 30 into 80 by 60 pixels, so row 59 and pixel 79 are the last.
        // A pixel has red in bits 16 to 23, while a COLORREF has it in the low byte, hence the
        // 0x030201 in the record.
        EXPECT_EQ(image.PixelRow(59)[79], 0xFF010203u);
        EXPECT_EQ(image.PixelRow(60), nullptr);
        // It starts as every context does.
        EXPECT_EQ(image.SetMapMode(MM_LOMETRIC), MM_TEXT);
        EXPECT_EQ(image.MoveTo(5, 6), CPoint(0, 0));
        image.LineTo(7, 8);
        std::string png = "old";
        EXPECT_FALSE(image.EncodePng(png)) << "the test port encodes no PNG";
        EXPECT_TRUE(png.empty());
    }
    // The number lies in the handle's own bits, so it can still be read after the context is gone.
    const std::string n = std::to_string(testport::NumberOf(hDC));
    EXPECT_EQ(testport::Calls(),
              (std::vector<std::string>{"CreateImageContext " + n + " 40 30 0x030201 120",
                                        "SetMapMode " + n + " 2", "MoveToEx " + n + " 5 6",
                                        "LineTo " + n + " 7 8", "DeleteDC " + n}));
    EXPECT_EQ(CDC::FromHandle(hDC), nullptr) << "deleted with the CImageDC";
}

TEST(PictureContexts, ADocumentIsTheCallsOnItsContextUntilItIsFinished) {
    CSvgDC document(200, 100, RGB(255, 255, 255), 96, "A title");
    // Clearing drops the record of the document's creation too, so its bytes are gathered from the
    // start of the record. CreatePen is recorded as well, but it is no drawing call and stays out
    // of them.
    testport::ClearCalls();
    CPen pen(PS_SOLID, 7, RGB(0, 0, 0));
    CPen* old = document.SelectObject(&pen);
    document.MoveTo(1, 2);
    document.LineTo(3, 4);
    document.SelectObject(old);
    std::string bytes;
    ASSERT_TRUE(document.Finish(bytes));
    const std::string n = std::to_string(testport::NumberOf(document.GetSafeHdc()));
    const std::string p = std::to_string(testport::NumberOf(static_cast<HPEN>(pen)));
    EXPECT_EQ(bytes, "SelectObject " + n + " pen " + p + "\nMoveToEx " + n + " 1 2\nLineTo " + n +
                         " 3 4\nSelectObject " + n + " pen stock\n");
    document.LineTo(5, 6);
    std::string again;
    ASSERT_TRUE(document.Finish(again));
    EXPECT_EQ(again, bytes) << "drawing after the end changes nothing";
}

// A zero and a negative size both end in a null context, and a failed Finish still empties the
// string it is given.
TEST(PictureContexts, APictureOfNoSizeHasNoContextAndReadsBackNothing) {
    CImageDC image(0, 10);
    EXPECT_EQ(image.GetSafeHdc(), nullptr);
    EXPECT_EQ(image.PixelWidth(), 0);
    EXPECT_EQ(image.PixelRow(0), nullptr);
    CSvgDC document(10, -1);
    std::string bytes = "old";
    EXPECT_FALSE(document.Finish(bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(document.LineTo(1, 1));
}

}  // namespace
