// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The SVG writer (platform/boundary/svg_writer.h) against Qt SVG's generator, which wrote the Qt
// port's documents before it: for random drawings, random pages and titles, the bytes a QPainter
// wrote replaying the same display list into a QSvgGenerator, as the port's document did, with
// the two things the writer writes otherwise put as it writes them (the size in pixels, no font
// named); and
// for random numbers, the digits Qt's text stream gives. The program makes no application object,
// as velto-pose makes none: the generator then names the font the writer names.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QRegion>
#include <QSvgGenerator>
#include <QTextStream>
#include <cmath>
#include <random>
#include <string>

#include "paint/display_list.h"
#include "svg_writer.h"

namespace {

using velto::SvgWriter;
using velto::qt::DisplayItem;
using velto::qt::DisplayList;

struct Page {
    int width;
    int height;
    int dpi;
    COLORREF background;
    std::string title;
};

// As the Qt port's SVG document wrote a picture: the page filled when the painter began, the
// display list replayed over the page at the end.
std::string QtDocument(const DisplayList& list, const Page& page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(page.width, page.height));
    generator.setViewBox(QRect(0, 0, page.width, page.height));
    generator.setResolution(page.dpi);
    generator.setTitle(QString::fromStdString(page.title));
    generator.setDescription(QString());
    QPainter painter;
    if (painter.begin(&generator)) {
        const COLORREF c = page.background;
        painter.fillRect(QRect(0, 0, page.width, page.height),
                         QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    list.replay(painter, QRegion(0, 0, page.width, page.height));
    painter.end();
    return bytes.toStdString();
}

// Qt's document as the writer writes it: the root's width and height in pixels where Qt gave
// millimetres at the resolution, and no font in a group, where Qt named its painter's font
// (family "", size -1 point). Empty when Qt's bytes are not of that form.
std::string InPixelsWithoutFont(std::string qt, const Page& page) {
    const std::string root = "<svg width=\"";
    const std::size_t start = qt.find(root);
    const std::size_t end = qt.find('\n', start);
    if (start == std::string::npos || end == std::string::npos) return {};
    const std::string size = qt.substr(start, end - start);
    if (size.find("mm\" height=\"") == std::string::npos || !size.ends_with("mm\"")) return {};
    qt.replace(
        start, end - start,
        root + std::to_string(page.width) + "\" height=\"" + std::to_string(page.height) + "\"");
    const std::string font = "\"\nfont-family=\"\" font-size=\"";
    const std::string fontEnd = "\" font-weight=\"400\" font-style=\"normal\" \n>";
    for (std::size_t at = qt.find(font); at != std::string::npos; at = qt.find(font, at)) {
        const std::size_t sizeEnd = qt.find(fontEnd, at + font.size());
        if (sizeEnd == std::string::npos || qt.compare(at + font.size(), 1, "-") != 0) return {};
        qt.replace(at, sizeEnd + fontEnd.size() - at, "\">");
    }
    return qt;
}

std::string WrittenDocument(const DisplayList& list, const Page& page) {
    SvgWriter writer(page.width, page.height, page.dpi, page.title);
    writer.Background(page.background);
    for (const DisplayItem& item : list.items()) {
        if (item.kind == DisplayItem::Kind::Line) {
            writer.Line({item.a.x(), item.a.y()}, {item.b.x(), item.b.y()}, item.width, item.color);
        } else if (item.kind == DisplayItem::Kind::Dot) {
            writer.Dot({item.a.x(), item.a.y()}, item.width, item.color);
        }
    }
    return writer.Finish();
}

std::string QtNumber(double value) {
    QString text;
    QTextStream stream(&text);
    stream << value;
    stream.flush();
    return text.toStdString();
}

// The first difference and what surrounds it in each.
std::string Difference(const std::string& qt, const std::string& written) {
    std::size_t at = 0;
    while (at < qt.size() && at < written.size() && qt[at] == written[at]) ++at;
    const std::size_t from = at > 120 ? at - 120 : 0;
    return "at byte " + std::to_string(at) + "\nQt SVG:\n" + qt.substr(from, 240) +
           "\nthe writer:\n" + written.substr(from, 240);
}

TEST(SvgWriterAgainstQtSvg, RandomDrawingsAreTheBytesQtSvgWroteInPixelsWithoutFont) {
    std::mt19937_64 random(20260103);
    std::uniform_real_distribution<double> unit(0, 1);
    // The pens of the pictures (1 px, the trace's 0.4 mm, the links' 1 mm, the joints' 3 and 5
    // mm at 96 dpi) and a few others.
    const double widths[] = {
        1.0, 1.5118110236220472, 3.7795275590551185, 11.338582677165354, 18.897637795275593,
        2.0, 1.0000001};
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(230, 120, 0), RGB(0, 90, 200),
                                RGB(255, 255, 255)};
    // Title characters: Qt writes the title as it is, so none that the writer escapes; bytes of
    // broken UTF-8 among them.
    const char letters[] = "Velto pose: ANGLE 90,\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xed\xa0\xff";
    for (int n = 0; n < 400; ++n) {
        Page page{1 + static_cast<int>(random() % 900),
                  1 + static_cast<int>(random() % 900),
                  1 + static_cast<int>(random() % 400),
                  static_cast<COLORREF>(random() & 0xFFFFFF),
                  {}};
        for (int i = static_cast<int>(random() % 40); i > 0; --i) {
            page.title += letters[random() % (sizeof letters - 1)];
        }
        const auto coordinate = [&](int side) {
            switch (random() % 4) {
                case 0:  // whole pixels' centres, on and off the page
                    return static_cast<int>(random() % (3 * side)) - side + 0.5;
                case 1:  // logical units mapped at the page's dpi
                    return (static_cast<int>(random() % 4000) - 1000) * (page.dpi / 254.0) + 0.5;
                case 2:
                    return -10.0 + unit(random) * (side + 20);
                default:  // eighths: ties at the seventh digit
                    return std::floor(unit(random) * side * 8) / 8 + 0.5;
            }
        };
        DisplayList list;
        for (int i = static_cast<int>(random() % 200); i > 0; --i) {
            const double width = widths[random() % std::size(widths)];
            const COLORREF colour = colours[random() % std::size(colours)];
            const QPointF a(coordinate(page.width), coordinate(page.height));
            if (random() % 3 == 0 && width > 1) {
                list.addDot(a, width, colour);
            } else {
                // Now and then a line from a point to itself, which Qt drew as a dot.
                const QPointF b = random() % 50 == 0
                                      ? a
                                      : QPointF(coordinate(page.width), coordinate(page.height));
                list.addLine(a, b, width, colour);
            }
        }
        const std::string qt = InPixelsWithoutFont(QtDocument(list, page), page);
        ASSERT_FALSE(qt.empty()) << "drawing " << n << ": Qt SVG's document is of another form";
        const std::string written = WrittenDocument(list, page);
        ASSERT_EQ(qt == written, true)
            << "drawing " << n << ", " << page.width << "x" << page.height << " at " << page.dpi
            << " dpi, " << Difference(qt, written);
    }
}

TEST(SvgWriterAgainstQtSvg, NumbersAreTheDigitsOfQtsTextStream) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    int checked = 0;
    const auto check = [&checked](double value) {
        ++checked;
        const std::string qt = QtNumber(value);
        const std::string written = SvgWriter::Number(value);
        if (qt != written) {
            ADD_FAILURE() << "value " << value << " (" << std::hexfloat << value
                          << std::defaultfloat << "): Qt " << qt << ", the writer " << written;
        }
        return qt == written;
    };
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, std::floor(unit(random) * 24) - 12);
        bool same = check((i % 2 != 0 ? -1 : 1) * unit(random) * scale * 10);
        // Values with few binary digits, many of them ties.
        same = check(std::ldexp(std::floor(unit(random) * 1e8),
                                -static_cast<int>(unit(random) * 12))) &&
               same;
        same = check(std::floor(unit(random) * 1e7) + 0.5) && same;
        same = check(std::floor(unit(random) * 1e6) / 1024) && same;
        same = check(static_cast<double>(random() % 20000000)) && same;
        // Pixels of logical units at a whole dpi.
        same = check(static_cast<double>(random() % 1000) * static_cast<double>(random() % 300) /
                         254.0 +
                     0.5) &&
               same;
        if (!same) break;
    }
    for (double value : {0.0, -0.0, 1e-5, 1e-4, 9.999995e-5, 999999.5, 999999.4, 9999995.0, 1e300,
                         1e-300, 5e-324, 1.7976931348623157e308}) {
        check(value);
        check(-value);
    }
    EXPECT_GT(checked, 1000000);
}

}  // namespace
