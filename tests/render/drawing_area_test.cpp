// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The drawing area: the main window's client rectangle less its insets.
#include "render/drawing_area.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Pins the insets with a local aggregate rectangle, first in a constant expression, then over a
// table of cases compared field by field.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Rect's namespace for
// failures to print the four edges.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

static_assert(DrawingArea(Rect{0, 0, 200, 100}) == Rect{5, 70, 100, 95},
              "usable where a constant is needed");

// Client {10, 20, 410, 320} gives 10+5, 20+70, 410-100, 320-5; a 50-wide client gives right -50,
// left of its left edge 5.
TEST(DrawingArea, InsetsTheClientRectangleByFiveSeventyHundredAndFive) {
    const struct {
        const char* name;
        Rect client;
        Rect area;
    } kCases[] = {
        {"ClientAtOrigin", {0, 0, 640, 480}, {5, 70, 540, 475}},
        {"ClientAwayFromOrigin", {10, 20, 410, 320}, {15, 90, 310, 315}},
        {"ClientSmallerThanTheInsetsIsNotClamped", {0, 0, 50, 50}, {5, 70, -50, 45}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawingArea(c.client), c.area);
    }
}

}  // namespace
