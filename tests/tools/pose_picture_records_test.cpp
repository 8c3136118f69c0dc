// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture velto-pose draws, as the test port's context received it: the window's scene and
// the traced paths under it, in logical units.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/animation.h"
#include "model/linkage.h"
#include "render/scene.h"
#include "tests/support/recording_dc.h"
#include "render/pose_picture.h"

namespace {

using Op = DcRecord::Op;

std::vector<DcRecord> Recorded(const PictureRequest& request) {
    CRecordingDC dc;
    drawPosePicture(dc, request);
    return dc.Records();
}

std::vector<DcRecord> SceneAlone(const PictureRequest& request) {
    LinkageState pose;
    SolveLinkage(request.angle, static_cast<float>(request.len1), static_cast<float>(request.len2),
                 pose);
    CRecordingDC dc;
    DrawScene(dc, pictureDrawingArea(request.width, request.height), pose);
    return dc.Records();
}

// The MoveTo and LineTo points drawn while the pen of `colour` is selected.
std::vector<POINT> VerticesInColour(const std::vector<DcRecord>& records, COLORREF colour) {
    std::vector<POINT> vertices;
    bool selected = false;
    for (const DcRecord& r : records) {
        if (r.op == Op::SelectPen) {
            selected = r.penColor == colour;
        } else if (selected && (r.op == Op::MoveTo || r.op == Op::LineTo)) {
            vertices.push_back({r.x, r.y});
        }
    }
    return vertices;
}

const PictureRequest kTraced{207, 10, 20, 680, 420, true};

TEST(PosePicture, WithoutTraceItIsExactlyTheWindowsScene) {
    const PictureRequest request{90, 5, 20, 680, 420, false};
    EXPECT_EQ(Recorded(request), SceneAlone(request));
}

TEST(PosePicture, TraceComesFirstUnderTheSameMappingThenTheWholeScene) {
    const std::vector<DcRecord> records = Recorded(kTraced);
    const std::vector<DcRecord> scene = SceneAlone(kTraced);
    ASSERT_GT(records.size(), scene.size());
    EXPECT_EQ(std::vector<DcRecord>(records.end() - static_cast<long>(scene.size()), records.end()),
              scene);
    EXPECT_EQ(records[0], (DcRecord{Op::SetMapMode, MM_LOMETRIC, 0}));
    EXPECT_EQ(records[1], (DcRecord{Op::SetViewportOrg, 0, 420 - 5}));
    for (const COLORREF colour : {kCouplerTraceColor, kFollowerTraceColor}) {
        const auto pen = std::find_if(records.begin(), records.end(), [&](const DcRecord& r) {
            return r.op == Op::SelectPen && r.penColor == colour;
        });
        ASSERT_NE(pen, records.end());
        EXPECT_EQ(pen->penStyle, PS_SOLID);
        EXPECT_EQ(pen->penWidth, kTracePenWidth);
    }
}

// Each vertex is the solved point converted by ToLogical, the scene's own conversion, so the
// curve runs through the dot the scene draws at H for every ANGLE of the turn.
TEST(PosePicture, TracedPathsPassThroughEverySolvedPositionOfHAndK) {
    const std::vector<DcRecord> records = Recorded(kTraced);
    const std::vector<POINT> h = VerticesInColour(records, kCouplerTraceColor);
    const std::vector<POINT> k = VerticesInColour(records, kFollowerTraceColor);
    ASSERT_EQ(h.size(), 361u);
    ASSERT_EQ(k.size(), 361u);
    for (int angle = 0; angle <= 359; ++angle) {
        LinkageState s;
        SolveLinkage(angle, 10, 20, s);
        const auto i = static_cast<std::size_t>(angle);
        EXPECT_EQ(h[i].x, ToLogical(s.couplerPoint.x)) << angle;
        EXPECT_EQ(h[i].y, ToLogical(s.couplerPoint.y)) << angle;
        EXPECT_EQ(k[i].x, ToLogical(s.followerTip.x)) << angle;
        EXPECT_EQ(k[i].y, ToLogical(s.followerTip.y)) << angle;
    }
    EXPECT_EQ(h.back().x, h.front().x);
    EXPECT_EQ(h.back().y, h.front().y);
    EXPECT_EQ(k.back().x, k.front().x);
    EXPECT_EQ(k.back().y, k.front().y);
}

}  // namespace
