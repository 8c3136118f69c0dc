// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// "Show Values" and "Label Points" on the Qt port: the readout's text in the drawing area's
// top-left corner in the dialog's font, the same text as the area's accessible description, and
// every pixel as before once the items are off again.
#include "render/values_readout.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/qt/window/window_object.h"
#include "tests/app/shown_dialog_test.h"
#include "tests/app/window_picture.h"

namespace {

using Access = LinkageDlgTestAccess;
using ShowValues = ShownDialogTest;

// A pixel of the readout's glyphs: far darker than the dialog's grey background (0xF0F0F0
// or near it) and than the picture's grey trace, which is off here.
bool Dark(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 0x60;
}

// The readout's box as the dialog's font lays it out: from 4 pixels inside the frame's inside.
QRect ReadoutBox(const QWidget& widget, const std::string& text) {
    const RECT area = kWindowDrawingArea;
    const QRect room(area.left + 4, area.top + 4, area.right - area.left - 8,
                     area.bottom - area.top - 8);
    return QFontMetrics(widget.font())
        .boundingRect(room, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
}

TEST_F(ShowValues, TheReadoutIsDrawnInTheCornerInTheDialogsFontAndIsTheAreasDescription) {
    Tick();
    const QImage before = Shown();
    QWidget* frame = velto::qt::WidgetOf(dlg.GetDlgItem(IDC_STATIC)->GetSafeHwnd());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->accessibleDescription().isEmpty());

    // LEN1 10, LEN2 20 at ANGLE 220: 157.174 degrees at G, past the rule's 140.
    Access::Len1(dlg).SetPos(10);
    Access::Angle(dlg).SetPos(220);
    Tick();
    const QImage poseOnly = Shown();
    dlg.SendMessage(WM_SYSCOMMAND, IDM_SHOW_VALUES, 0);
    Tick();
    const std::string expected =
        "Angle 220\xc2\xb0\nLen 1 10\nLen 2 20\nSpeed 3\xc2\xb0 a tick\nTransmission angle "
        "157.2\xc2\xb0\n(!) outside 40\xc2\xb0\xe2\x80\x93"
        "140\xc2\xb0";
    EXPECT_EQ(frame->accessibleDescription().toStdString(), expected);
    const QImage shown = Shown();
    if (const char* dump = std::getenv("VELTO_DUMP_READOUT")) shown.save(dump);
    const QRect box = ReadoutBox(*widget, expected);
    // Six lines of the 8 pt face, the widest, "Transmission angle 157.2°", over 100 pixels
    // and clear of the rocker's support, 181 pixels right of the frame's inside.
    EXPECT_GE(box.height(), 6 * QFontMetrics(widget->font()).lineSpacing() - 2);
    EXPECT_GT(box.width(), 100);
    EXPECT_LT(box.right(), kWindowDrawingArea.left + 181);
    int glyphPixels = 0;
    int darkBefore = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            glyphPixels += Dark(shown.pixel(x, y)) ? 1 : 0;
            darkBefore += Dark(poseOnly.pixel(x, y)) ? 1 : 0;
        }
    }
    // Glyph strokes cover a tenth of a text box or so; nothing dark lay there before.
    EXPECT_EQ(darkBefore, 0) << "the picture reaches into the readout's corner";
    EXPECT_GT(glyphPixels, box.width() * box.height() / 30);
    // Each line has ink: the readout's rows of glyphs, one band per line.
    const int lines = 6;
    const int spacing = QFontMetrics(widget->font()).lineSpacing();
    for (int line = 0; line < lines; ++line) {
        SCOPED_TRACE("line " + std::to_string(line + 1));
        int ink = 0;
        for (int y = box.top() + line * spacing; y < box.top() + (line + 1) * spacing; ++y) {
            for (int x = box.left(); x <= box.right(); ++x) ink += Dark(shown.pixel(x, y)) ? 1 : 0;
        }
        EXPECT_GT(ink, 20);
    }
    // Outside the readout's box (and its glyphs' antialiased fringe) the pose as without it.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (box.adjusted(-2, -2, 2, 2).contains(x, y)) continue;
            ASSERT_EQ(shown.pixel(x, y), poseOnly.pixel(x, y)) << "at (" << x << ", " << y << ")";
        }
    }

    // Turned off: the description goes, and the window is every pixel as it was.
    dlg.SendMessage(WM_SYSCOMMAND, IDM_SHOW_VALUES, 0);
    Access::Len1(dlg).SetPos(5);
    Access::Angle(dlg).SetPos(90);
    Tick();
    EXPECT_TRUE(frame->accessibleDescription().isEmpty());
    EXPECT_TRUE(Shown() == before) << "the window differs from before Show Values";
}

}  // namespace
