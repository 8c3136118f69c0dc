// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Display lists: replayed on a painter, compared for damage; and a paint context with no
// paint behind it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include "platform/paint_dc.h"
#include "platform/pen.h"
#include "platform/qt/gdi/device_context.h"
#include "platform/qt/paint/damage_finder.h"
#include "platform/qt/paint/display_list.h"
#include "platform/qt/paint/display_list_device.h"
#include "platform/wnd.h"
#include "tests/support/probes.h"

namespace {

using velto::qt::DamageFinder;
using velto::qt::DeviceContext;
using velto::qt::DisplayList;
using velto::qt::DisplayListDevice;

TEST(DisplayList, ReplaysOnThePainterAndGivesItBackAsItWas) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPen windowPen(Qt::red, 3);
    painter.setPen(windowPen);
    painter.setRenderHint(QPainter::Antialiasing, false);

    DisplayList list;
    DisplayListDevice device(&list);
    {
        DeviceContext context(device, 96);
        HDC hdc = context.handle();
        CDC* dc = CDC::FromHandle(hdc);
        ASSERT_NE(dc, nullptr) << "a wrapper for a context nobody owns";
        EXPECT_EQ(dc->GetSafeHdc(), hdc);
        CPen pen(PS_SOLID, 9, RGB(0, 0, 0));
        dc->SelectObject(&pen);
        dc->MoveTo(50, 50);
        dc->LineTo(50, 50);
    }
    list.replay(painter, QRegion(image.rect()));

    EXPECT_EQ(painter.pen(), windowPen);
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 56), qRgb(255, 255, 255));
}

TEST(DisplayList, ReplayLeavesOutWhatMissesTheRepaintedBounds) {
    DisplayList list;
    list.addLine({10.5, 10.5}, {30.5, 10.5}, 3, RGB(0, 0, 0));
    list.addLine({70.5, 70.5}, {90.5, 70.5}, 3, RGB(0, 0, 0));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // Unclipped: only the bounds decide what is drawn.
        QPainter painter(&image);
        list.replay(painter, QRegion(0, 0, 50, 50));
    }
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(80, 70), qRgb(255, 255, 255));
}

// Lists of lines, each named by a letter; the same letter is the same drawing.
constexpr QSize kListArea(200, 100);
struct DamageCase {
    const char* name;
    const char* before;
    const char* after;
    const char* damaged;  ///< the letters that must be damaged (whether wholly: the test below)
    const char* kept;     ///< letters whose pixels (apart from any damaged one) stay
};

void AddLetter(DisplayList& list, char letter) {
    // Ten pixels apart on one row, 4 px wide; 'R' is A's place in red.
    if (letter == 'R') {
        list.addLine({10.5, 20.5}, {14.5, 20.5}, 4, RGB(255, 0, 0));
        return;
    }
    const double x = 10.5 + 20.0 * (letter - 'A');
    list.addLine({x, 20.5}, {x + 4, 20.5}, 4, RGB(0, 0, 0));
}

DisplayList ListOf(const char* letters) {
    DisplayList list;
    for (const char* c = letters; *c != '\0'; ++c) AddLetter(list, *c);
    return list;
}

QRect BoundsOf(char letter) {
    return ListOf(std::string(1, letter).c_str()).items().front().bounds;
}

TEST(DamageFinder, DamagesWhatWasRemovedOrAddedAndNothingKept) {
    static const DamageCase kCases[] = {
        {"the same picture", "ABCD", "ABCD", "", "ABCD"},
        {"one item moved", "ABC", "ABD", "CD", "AB"},
        {"one item added in the middle", "ABD", "ABCD", "C", "ABD"},
        {"one item removed at the front", "ABCD", "BCD", "A", "BCD"},
        {"the colour of one item changed", "ABC", "RBC", "AR", "BC"},
        {"two items swapped: one of them is redrawn", "AB", "BA", "", ""},
        {"everything new", "AB", "CD", "ABCD", ""},
        {"from nothing", "", "AB", "AB", ""},
        {"to nothing", "AB", "", "AB", ""},
    };
    DamageFinder finder;
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QRegion damage = finder.damage(ListOf(c.before), ListOf(c.after), kListArea);
        for (const char* d = c.damaged; *d != '\0'; ++d) {
            // QRegion::contains(QRect) is true on any overlap.
            EXPECT_TRUE(damage.contains(BoundsOf(*d))) << "damaged " << *d;
        }
        for (const char* k = c.kept; *k != '\0'; ++k) {
            EXPECT_FALSE(damage.intersects(BoundsOf(*k))) << "kept " << *k;
        }
        if (std::string(c.before) == c.after) {
            EXPECT_TRUE(damage.isEmpty());
        }
    }
    // Swapping two items redraws one of them and keeps the other where it is.
    const QRegion swapped = finder.damage(ListOf("AB"), ListOf("BA"), kListArea);
    EXPECT_NE(swapped.contains(BoundsOf('A')), swapped.contains(BoundsOf('B')));
}

// A tick's damage must hold every pixel its moved strokes touch, at any pixel ratio: drawing
// only the damage gives what drawing everything gives. Lines of every slant and dots, of the
// picture's widths, through and off pixel centres, by the window's edge and off it.
TEST(DamageFinder, HoldsEveryPixelAMovedStrokeTouches) {
    std::mt19937 random(24);
    std::uniform_real_distribution<double> x(-6, kListArea.width() + 6);
    std::uniform_real_distribution<double> y(-6, kListArea.height() + 6);
    std::uniform_real_distribution<double> nearby(-40, 40);
    const double widths[] = {1, 1.5, 2.65, 3.4, 5.3, 7.56, 11.3, 18.9};
    DamageFinder finder;
    const DisplayList nothing;
    for (const qreal ratio : {1.0, 2.0, 1.5, 1.25, 1.1, 1.3}) {
        const QSize pixels = (QSizeF(kListArea) * ratio).toSize();
        QImage whole(pixels, QImage::Format_RGB32);
        QImage damaged(pixels, QImage::Format_RGB32);
        whole.setDevicePixelRatio(ratio);
        damaged.setDevicePixelRatio(ratio);
        for (int i = 0; i < 400; ++i) {
            DisplayList list;
            const QPointF a(x(random), y(random));
            // Upright, level and short ones among the rest.
            QPointF b = a + QPointF(nearby(random), nearby(random));
            if (i % 8 == 1) b.setX(a.x());
            if (i % 8 == 2) b.setY(a.y());
            if (i % 8 == 3) b = a + QPointF(0.3, -0.2);
            if (i % 8 == 4) {
                list.addDot(a, widths[i % std::size(widths)], RGB(0, 0, 0));
            } else {
                list.addLine(a, b, widths[i % std::size(widths)], RGB(0, 0, 0));
            }
            const QRegion damage = finder.damage(nothing, list, kListArea, ratio);
            whole.fill(Qt::white);
            damaged.fill(Qt::white);
            {
                QPainter painter(&whole);
                list.replay(painter, QRegion(0, 0, kListArea.width(), kListArea.height()));
            }
            {
                QPainter painter(&damaged);
                painter.setClipRegion(damage);
                list.replay(painter, damage);
            }
            ASSERT_EQ(whole, damaged)
                << "ratio " << ratio << ", line " << i << " from " << a.x() << "," << a.y()
                << " to " << b.x() << "," << b.y() << ", width " << widths[i % std::size(widths)];
        }
    }
}

TEST(PaintDC, WithoutAPaintInProgressDrawsNothingAndDoesNotCrash) {
    struct Case {
        const char* name;
        bool withWindowObject;
    };
    static const Case kCases[] = {{"null window", false}, {"window with no handle", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int pensBefore = LivePenCount();
        HDC hdc = nullptr;
        {
            CWnd wnd;
            CPaintDC dc(c.withWindowObject ? &wnd : nullptr);
            hdc = dc.GetSafeHdc();
            ASSERT_NE(hdc, nullptr);
            EXPECT_EQ(CDC::FromHandle(hdc), &dc);
            EXPECT_TRUE(dc.m_rcPaint.IsRectEmpty());
            CPen pen(PS_SOLID, 50, RGB(0, 0, 0));
            CPen* old = dc.SelectObject(&pen);
            EXPECT_NE(old, nullptr);
            EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
            dc.SetViewportOrg(0, 414);
            dc.MoveTo(375, 375);
            EXPECT_TRUE(dc.LineTo(375, 375));
            EXPECT_EQ(dc.SelectObject(old), &pen);
        }
        EXPECT_EQ(CDC::FromHandle(hdc), nullptr) << "released with the paint context";
        EXPECT_EQ(LivePenCount(), pensBefore);
    }
}

// Run by ScreenLogicalDpiIsTheOneTextIsScaledBy in a program of its own.
TEST(PaintDC, DISABLED_ReportScreenLogicalDpi) {
    std::printf("logical dpi: %d\n", velto::qt::ScreenLogicalDpi());
}

TEST(PaintDC, ScreenLogicalDpiIsTheOneTextIsScaledBy) {
    // This program again, with a text DPI of its own that no screen has physically.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "QT_QPA_PLATFORM=offscreen QT_FONT_DPI=144 '" + self +
                                "' --gtest_also_run_disabled_tests"
                                " --gtest_filter=PaintDC.DISABLED_ReportScreenLogicalDpi 2>&1";
    std::FILE* child = ::popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, child) != nullptr) output += chunk;
    EXPECT_EQ(::pclose(child), 0) << output;
    EXPECT_NE(output.find("logical dpi: 144\n"), std::string::npos) << output;
}

}  // namespace
