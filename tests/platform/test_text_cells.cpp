// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Text cells: a line blended from its characters' cells gives the pixels the toolkit gives
// drawing each character where the advances before it put it, and a window's line of text is
// recorded a word an item.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <string>
#include <vector>

#include "platform/qt/paint/display_list.h"
#include "platform/qt/paint/display_list_device.h"
#include "platform/qt/paint/mask_target.h"
#include "platform/qt/paint/text_cells.h"
#include "tests/platform/drawing_fixtures.h"

namespace {

using velto::qt::DisplayItem;
using velto::qt::DisplayList;
using velto::qt::DisplayListDevice;
using velto::qt::MaskTarget;
using velto::qt::TextCells;

constexpr QSize kImage(200, 60);

QFont DialogFont(int points = 8) {
    return QFont(QStringLiteral("DejaVu Sans"), points);
}

TEST(TextCells, HandleLinesOfLatinCharactersAndPunctuationAlone) {
    struct Case {
        const char* name;
        const char16_t* line;
        bool handled;
    };
    const Case cases[] = {
        {"a readout line", u"Transmission angle 157.2\u00b0", true},
        {"the limits' mark, an en dash", u"(!) outside 40\u00b0\u2013140\u00b0", true},
        {"Latin Extended", u"\u0141\u00f3d\u017a, \u0218tef\u0103nescu", true},
        {"quotes and an ellipsis", u"\u201cso\u201d\u2026", true},
        {"a combining acute accent", u"e\u0301", false},
        {"a script that shapes", u"\u0633\u0644\u0627\u0645", false},
        {"a tab", u"a\tb", false},
        {"a soft hyphen", u"co\u00adop", false},
        {"a zero-width joiner", u"a\u200db", false},
        {"a surrogate pair", u"\U0001F600", false},
        {"nothing", u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCells::handles(QString::fromUtf16(c.line)), c.handled) << c.name;
    }
}

// The line as the toolkit draws it one character at a time, each where the advances of those
// before it put it, with its top at top: the layout Windows' DrawText gives a Western line.
QImage DrawnByCharacter(const QImage& background, const QFont& font, const QString& line,
                        QPoint topLeft, QColor color, const QRegion& region) {
    QImage image = background;
    QPainter painter(&image);
    painter.setClipRegion(region);
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font);
    int x = topLeft.x();
    for (const QChar c : line) {
        painter.drawText(QPointF(x, topLeft.y() + metrics.ascent()), QString(c));
        x += metrics.horizontalAdvance(QString(c));
    }
    return image;
}

TEST(TextCells, ABlendedLineIsTheToolkitsDrawingOfEachCharacterAtItsAdvance) {
    struct Case {
        const char* name;
        const char16_t* line;
        int points;
        QColor color;
        bool tiles;  // clipped to every other tile, or drawn whole
    };
    const Case cases[] = {
        {"a readout line in black", u"Angle 400\u00b0 Len 2 25", 8, Qt::black, false},
        {"the mark, over tiles", u"(!) outside 40\u00b0\u2013140\u00b0", 8, Qt::black, true},
        {"a larger face in a colour", u"Speed 29\u00b0 a tick", 14, QColor(200, 30, 90), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString line = QString::fromUtf16(c.line);
        const QFont font = DialogFont(c.points);
        const QImage background = VariedBackground(kImage);
        const QPoint topLeft(7, 9);
        const QRegion region =
            c.tiles ? EveryOtherTile(kImage, QPoint()) : QRegion(QRect(QPoint(), kImage));
        const QImage expected = DrawnByCharacter(background, font, line, topLeft, c.color, region);

        QImage blended = background;
        const MaskTarget target{blended.bits(), blended.bytesPerLine(), QRect(QPoint(), kImage)};
        TextCells cells;
        cells.blend(font, line, topLeft, RGB(c.color.red(), c.color.green(), c.color.blue()),
                    QRect(QPoint(), kImage), target, region);

        int differing = 0;
        for (int y = 0; y < kImage.height(); ++y) {
            for (int x = 0; x < kImage.width(); ++x) {
                differing += blended.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_NE(blended, background) << "nothing was drawn";
    }
}

TEST(TextCells, AClipRectangleCutsTheLineAndAnotherFontStartsTheCellsAgain) {
    const QString line = QStringLiteral("Len 1 10");
    QImage image(kImage, QImage::Format_RGB32);
    image.fill(Qt::white);
    const MaskTarget target{image.bits(), image.bytesPerLine(), QRect(QPoint(), kImage)};
    TextCells cells;
    // Only the first 12 pixels of the line: nothing right of them is touched.
    cells.blend(DialogFont(), line, QPoint(4, 4), RGB(0, 0, 0), QRect(4, 0, 12, 40), target,
                QRegion(QRect(QPoint(), kImage)));
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kImage.height(); ++y) {
        for (int x = 0; x < kImage.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            ++(x >= 4 && x < 16 ? inside : outside);
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 20) << "\"Len\" drawn in the clip";

    // DejaVu Sans at 8 points then at 16: the cells made for the first are not the second's.
    const TextCells::Extent small = cells.measure(DialogFont(8), line);
    const TextCells::Extent large = cells.measure(DialogFont(16), line);
    EXPECT_GE(large.advance, 2 * small.advance - 4);
    EXPECT_GE(large.ink.height(), 2 * small.ink.height() - 3);
}

TEST(TextCells, AWindowsLineIsRecordedAWordAnItemSoThatAChangedFigureIsAloneInTheDamage) {
    DisplayList list;
    list.setFont(DialogFont());
    TextCells cells;
    DisplayListDevice device(&list, &cells);
    const QRect rect(10, 20, 180, 60);
    device.text(rect, QStringLiteral("Transmission angle 63.2\u00b0\nSpeed 3\u00b0 a tick"));

    const QFontMetrics metrics(DialogFont());
    struct Expected {
        const char* text;
        int x;
        int line;
    };
    // Each word from its characters' advances before it, spaces included, unkerned; the second
    // line a line below.
    const auto at = [&](const char* before) {
        int x = 10;
        for (const QChar c : QString::fromUtf8(before)) x += metrics.horizontalAdvance(QString(c));
        return x;
    };
    const std::vector<Expected> expected = {
        {"Transmission", 10, 0},
        {"angle", at("Transmission "), 0},
        {"63.2\u00b0", at("Transmission angle "), 0},
        {"Speed", 10, 1},
        {"3\u00b0", at("Speed "), 1},
        {"a", at("Speed 3\u00b0 "), 1},
        {"tick", at("Speed 3\u00b0 a "), 1},
    };
    ASSERT_EQ(list.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DisplayItem& item = list.items()[i];
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(item.kind, DisplayItem::Kind::Text);
        EXPECT_TRUE(item.byCells) << "measured by the cells, so drawn by them";
        EXPECT_EQ(item.text, QString::fromUtf8(expected[i].text));
        const int top = 20 + expected[i].line * metrics.lineSpacing();
        EXPECT_EQ(item.origin, QPointF(expected[i].x, top));
        // Clipped to its line of the rectangle, as the whole line is.
        EXPECT_EQ(item.a, QPointF(10, top));
        EXPECT_EQ(item.b, QPointF(190, top + metrics.lineSpacing()));
        // The bounds hold the word's ink and little more: within its line and 2 pixels.
        EXPECT_GE(item.bounds.left(), expected[i].x - 3);
        EXPECT_LE(item.bounds.top(), top + metrics.ascent() - metrics.capHeight());
        EXPECT_GE(item.bounds.top(), top - 2);
        EXPECT_LE(item.bounds.bottom(), top + metrics.lineSpacing() + 2);
    }
}

}  // namespace
