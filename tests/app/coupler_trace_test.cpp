// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// "Trace Coupler Point": the coupler point's closed path drawn as a thin blue line behind the
// links, solved once per pair of lengths; off, the window's pixels are those of today. That the
// path follows Len 1 and Len 2 is tested on the test port, in tests/program_behaviour/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/linkage_dlg.h"
#include "model/linkage.h"
#include "model/linkage_state.h"
#include "platform/qt/window/window_object.h"
#include "render/scene.h"
#include "res/resource.h"
#include "tests/app/linkage_dlg_test_access.h"
#include "tests/app/shown_dialog_test.h"
#include "tests/app/window_picture.h"

namespace {

using Access = LinkageDlgTestAccess;

struct TraceCase {
    const char* name;
    int angle;
    int len1;
    int len2;
};

const TraceCase kCases[] = {
    {"opening pose", 90, 5, 20},
    {"longest crank, shortest rocker", 200, 10, 20},
    {"longest crank and rocker", 10, 10, 25},
    {"short crank", 300, 3, 22},
};

struct PointF {
    double x;
    double y;
};

double DistanceToSegment(PointF p, PointF a, PointF b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

int Luminance(QRgb c) {
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// The trace's blue, RGB(0, 102, 204), blended with the grey background or a link's black edge:
// more blue than red, green between (a grey has as much red as blue).
bool IsTraceBlue(QRgb c) {
    return qBlue(c) > qRed(c) && qBlue(c) >= qGreen(c) && qGreen(c) + 2 >= qRed(c);
}

class CouplerTraceTest : public ShownDialogTest {
protected:
    void SetUp() override {
        ShownDialogTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    }

    void ToggleTrace() { dlg.SendMessage(WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0); }

    // A model point in device pixels where the window places its picture.
    PointF Device(Point p) const {
        const WindowPixel pixel(p);
        return {pixel.x, pixel.y};
    }

    double DistanceToPath(PointF p, const std::vector<Point>& path) const {
        double nearest = 1e9;
        for (std::size_t i = 1; i < path.size(); ++i) {
            nearest = std::min(nearest, DistanceToSegment(p, Device(path[i - 1]), Device(path[i])));
        }
        return nearest;
    }
};

TEST_F(CouplerTraceTest, PathIsDrawnBlueBehindTheLinksAndNothingElseChanges) {
    for (const TraceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Access::Angle(dlg).SetPos(c.angle);
        Access::Len1(dlg).SetPos(c.len1);
        Access::Len2(dlg).SetPos(c.len2);
        Tick();
        const QImage off = Shown();
        ToggleTrace();
        Tick();
        const QImage on = Shown();
        ToggleTrace();
        Tick();
        const QImage offAgain = Shown();
        ASSERT_EQ(on.size(), off.size());
        ASSERT_EQ(offAgain.size(), off.size());

        // The path the window holds is H at every whole degree for these lengths, and the
        // pose drawn is one of its vertices.
        const std::vector<Point> path = [&] {
            CouplerTrace expected;
            expected.Follow(c.len1, c.len2);
            return expected.Path();
        }();
        ASSERT_EQ(path.size(), 361u);
        LinkageState pose;
        SolveLinkage(c.angle % 360, static_cast<float>(c.len1), static_cast<float>(c.len2), pose);
        EXPECT_EQ(path[static_cast<std::size_t>(c.angle % 360)].x, pose.couplerPoint.x);
        EXPECT_EQ(path[static_cast<std::size_t>(c.angle % 360)].y, pose.couplerPoint.y);

        int changed = 0;
        for (int y = 0; y < off.height(); ++y) {
            for (int x = 0; x < off.width(); ++x) {
                const QRgb before = off.pixel(x, y);
                ASSERT_EQ(offAgain.pixel(x, y), before)
                    << "off again differs at (" << x << ", " << y << ")";
                if (on.pixel(x, y) == before) continue;
                ++changed;
                // Only the line's own pixels change, and never one of the black links.
                ASSERT_LT(DistanceToPath({x + 0.5, y + 0.5}, path), 2.0)
                    << "changed away from the path at (" << x << ", " << y << ")";
                // Behind the links: what shows through a link's soft edge only darkens.
                ASSERT_LE(Luminance(on.pixel(x, y)), Luminance(before))
                    << "the trace drawn over a link at (" << x << ", " << y << ")";
                ASSERT_TRUE(IsTraceBlue(on.pixel(x, y)))
                    << "at (" << x << ", " << y << ") " << std::hex << on.pixel(x, y) << " over "
                    << before;
            }
        }
        EXPECT_GT(changed, 0);

        // Where the solver puts H, away from the links, the line is there: blue, darker than
        // the background, on at least one pixel of the spot; off, the spot is background.
        const QRgb background = off.pixel(widget->width() - 110, widget->height() - 10);
        int seen = 0;
        for (int angle = 0; angle < 360; angle += 10) {
            const PointF h = Device(path[static_cast<std::size_t>(angle)]);
            const int cx = static_cast<int>(h.x);
            const int cy = static_cast<int>(h.y);
            bool clear = true;
            for (int dy = -4; dy <= 4; ++dy) {
                for (int dx = -4; dx <= 4; ++dx) {
                    clear = clear && off.pixel(cx + dx, cy + dy) == background;
                }
            }
            if (!clear) continue;  // under a link or a dot
            ++seen;
            int darkest = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb p = on.pixel(cx + dx, cy + dy);
                    if (IsTraceBlue(p)) darkest = std::min(darkest, Luminance(p));
                }
            }
            EXPECT_LT(darkest, Luminance(background) - 40) << "H at angle " << angle;
        }
        EXPECT_GT(seen, 0);
    }
}

TEST(CouplerTracePath, EveryPathIsClosedAndInsideTheDrawingAreaOfTheWindow) {
    // The window's drawing area at 96 dpi, DejaVu Sans 8 pt.
    const RECT area = kWindowDrawingArea;
    for (int len1 = static_cast<int>(kCrankLengthMin); len1 <= kCrankLengthMax; ++len1) {
        for (int len2 = static_cast<int>(kRockerLengthMin); len2 <= kRockerLengthMax; ++len2) {
            SCOPED_TRACE("Len 1 " + std::to_string(len1) + ", Len 2 " + std::to_string(len2));
            CouplerTrace trace;
            EXPECT_TRUE(trace.Follow(len1, len2));
            EXPECT_FALSE(trace.Follow(len1, len2)) << "the same lengths are not solved again";
            const std::vector<Point>& path = trace.Path();
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(path.front().x, path.back().x);
            EXPECT_EQ(path.front().y, path.back().y);
            for (const Point& h : path) {
                const WindowPixel pixel(h);
                const double x = pixel.x;
                const double y = pixel.y;
                // The line is 0.3 mm wide: about a pixel on either side of its centre.
                ASSERT_GT(x - 1, area.left);
                ASSERT_LT(x + 1, area.right);
                ASSERT_GT(y - 1, area.top);
                ASSERT_LT(y + 1, area.bottom);
            }
        }
    }
}

}  // namespace
