// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// One icon design at every size: each 16-colour image of the program icon is the scalable
// icon drawn at that image's size.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "res/resources.h"

namespace {

// Each pixel of an image is compared with the scalable icon drawn at four times the size, so
// a 4 × 4 block of samples per pixel. Where the block is wholly empty the pixel must be
// transparent, where it is wholly one palette colour the pixel must be that colour; pixels on
// an edge or where two colours meet are the image's own to choose.
constexpr int kSamples = 4;
constexpr int kEmptyAlpha = 32;
constexpr int kSolidAlpha = 224;

int NearestPaletteIndex(QRgb c, const IconImage& image) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const auto entry = image.palette[static_cast<std::size_t>(i)];
        const long dr = qRed(c) - static_cast<long>(entry >> 16);
        const long dg = qGreen(c) - static_cast<long>((entry >> 8) & 0xFF);
        const long db = qBlue(c) - static_cast<long>(entry & 0xFF);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The image's palette index at (x, y), or -1 where it is transparent.
int ImageIndex(const IconImage& image, int x, int y) {
    const char c = image.rows[static_cast<std::size_t>(y)][x];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

TEST(ProgramIcon, EveryImageIsTheScalableIconDrawnAtItsSize) {
    QSvgRenderer svg(QStringLiteral(VELTO_SOURCE_DIR "/res/desktop/velto.svg"));
    ASSERT_TRUE(svg.isValid());
    ASSERT_FALSE(kMainFrameIcon.images.empty());
    for (const IconImage& image : kMainFrameIcon.images) {
        SCOPED_TRACE(std::to_string(image.width) + " px");
        ASSERT_EQ(image.rows.size(), static_cast<std::size_t>(image.height));
        QImage drawn(image.width * kSamples, image.height * kSamples, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            svg.render(&painter);
        }
        int decided = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                bool empty = true;
                bool solid = true;
                int colour = -1;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const QRgb c = drawn.pixel(x * kSamples + sx, y * kSamples + sy);
                        empty = empty && qAlpha(c) < kEmptyAlpha;
                        const int index = NearestPaletteIndex(c, image);
                        solid =
                            solid && qAlpha(c) >= kSolidAlpha && (colour < 0 || index == colour);
                        colour = index;
                    }
                }
                const int got = ImageIndex(image, x, y);
                if (empty) {
                    EXPECT_EQ(got, -1)
                        << "at (" << x << ", " << y << "): drawn where the icon is empty";
                    ++decided;
                } else if (solid) {
                    EXPECT_EQ(got, colour) << "at (" << x << ", " << y << ")";
                    ++decided;
                }
            }
        }
        // Most of each image is decided by the scalable icon, so a different design fails.
        EXPECT_GT(decided, image.width * image.height / 2);
    }
}

}  // namespace
