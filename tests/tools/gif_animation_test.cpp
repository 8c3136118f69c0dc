// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// GifAnimation's choice of colour table for a frame's changed rectangle, on small made-up
// frames: exact colours while they fit beside a transparent index, exact colours without one
// when they need every entry, quantised beyond that.
#include "tools/gif_animation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/tools/gif_reader.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;
constexpr std::uint32_t kWhite = 0xffffff;

// Colour n of the colours a case shows.
using Palette = std::function<std::uint32_t(int n)>;

std::uint32_t Grey(int level) {
    const auto v = static_cast<std::uint32_t>(level);
    return v << 16 | v << 8 | v;
}

std::uint32_t Colour(int n) {
    return static_cast<std::uint32_t>((n % 150 + 50) << 16 | (n / 150 * 40 + 60) << 8 | 90);
}

struct TableCase {
    const char* name;
    int colours;      // how many of `palette` the changed pixels show
    Palette palette;  // colour n of them
    bool transparent;
    bool ownTable;
    int bound;
};

const TableCase kTableCases[] = {
    {"GreysLeavingALevelFreeUseItAsTheTransparentIndex", 255, Grey, true, false, 0},
    {"GreysNeedingAll256LevelsGoWithoutTransparency", 256, Grey, false, false, 0},
    {"UpTo255ColoursKeepTheirOwnTableAndTransparency", 255, Colour, true, true, 0},
    {"256ColoursAmongThemTheUnchangedOnesGoWithoutTransparency", 256,
     [](int n) { return n == 0 ? kWhite : Colour(n); }, false, true, 0},
    {"MoreColoursAreQuantisedBesideATransparentIndex", 300, Colour, true, true,
     kGifQuantisationBound},
};

// Two frames, white but for every other pixel of columns 8 to 39, which is black or grey 1
// in the first and shows the case's colours in the second: the changed rectangle holds
// unchanged white pixels between the changed ones.
std::vector<std::vector<std::uint32_t>> TwoFrames(const TableCase& c) {
    std::vector<std::vector<std::uint32_t>> frames(
        2, std::vector<std::uint32_t>(kWidth * kHeight, kWhite));
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 8; x < 40; ++x) {
            if ((x + y) % 2 == 0) {
                const std::uint32_t colour = c.palette(n++ % c.colours);
                frames[0][y * kWidth + x] = colour == Grey(0) ? Grey(1) : Grey(0);
                frames[1][y * kWidth + x] = colour;
            }
        }
    }
    return frames;
}

struct Shown {
    GifMovie movie;
    std::vector<std::vector<std::uint32_t>> canvases;
};

Shown Encode(const std::vector<std::vector<std::uint32_t>>& frames) {
    GifAnimation animation(kWidth, kHeight, 4);
    for (const auto& frame : frames) {
        animation.addFrame(frame);
    }
    Shown shown;
    std::string why;
    const auto movie = readGif(
        animation.finish(),
        [&](std::size_t, const std::vector<std::uint32_t>& canvas) {
            shown.canvases.push_back(canvas);
        },
        why);
    EXPECT_TRUE(movie) << why;
    if (movie) {
        shown.movie = *movie;
    }
    return shown;
}

TEST(GifAnimation, ChangedRectangleGetsTheTableItsColoursNeed) {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.name);
        const auto frames = TwoFrames(c);
        const std::vector<std::uint32_t>& second = frames[1];
        const Shown shown = Encode(frames);
        ASSERT_EQ(shown.movie.frames.size(), 2U);
        const GifFrameInfo& f = shown.movie.frames[1];
        EXPECT_EQ(f.left, 8);
        EXPECT_EQ(f.top, 0);
        EXPECT_EQ(f.width, 32);
        EXPECT_EQ(f.height, kHeight);
        EXPECT_EQ(f.transparent >= 0, c.transparent);
        EXPECT_EQ(f.ownColours > 0, c.ownTable);
        int worst = 0;
        for (std::size_t i = 0; i < second.size(); ++i) {
            worst = std::max(worst, channelDifference(shown.canvases[1][i], second[i]));
        }
        EXPECT_LE(worst, c.bound);
        EXPECT_EQ(shown.canvases[0], frames[0]);
    }
}

TEST(GifAnimation, FrameLikeTheOneBeforeIsOneTransparentPixelThatStillTakesItsTurn) {
    std::vector<std::uint32_t> frame(kWidth * kHeight, kWhite);
    frame[5] = Grey(0);
    const Shown shown = Encode({frame, frame});
    ASSERT_EQ(shown.movie.frames.size(), 2U);
    const GifFrameInfo& f = shown.movie.frames[1];
    EXPECT_EQ(f.width * f.height, 1);
    EXPECT_GE(f.transparent, 0);
    EXPECT_EQ(f.delay, 4);
    EXPECT_EQ(shown.canvases[1], frame);
}

// A GIF's sides are 16-bit: the encoder is not started for sides it cannot describe, and the
// largest side it can is taken.
TEST(GifAnimation, SidesOutsideOneTo65535AreRefusedBeforeTheEncoderStarts) {
    const struct {
        int width;
        int height;
    } refused[] = {{0, 10}, {10, 0}, {-1, 10}, {kMaxGifSide + 1, 1}, {1, kMaxGifSide + 1}};
    for (const auto& size : refused) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        EXPECT_THROW(GifAnimation(size.width, size.height, 4), std::runtime_error);
    }
    GifAnimation widest(kMaxGifSide, 1, 4);
    widest.addFrame(std::vector<std::uint32_t>(kMaxGifSide, kWhite));
    std::string why;
    const auto movie = readGif(
        widest.finish(), [](std::size_t, const std::vector<std::uint32_t>&) {}, why);
    ASSERT_TRUE(movie) << why;
    EXPECT_EQ(movie->width, kMaxGifSide);
    EXPECT_EQ(movie->height, 1);
}

// Written row by row, a rectangle of many rows decodes to the frame given.
TEST(GifAnimation, TallFrameDecodesRowForRow) {
    constexpr int kTall = 3000;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(3 * kTall), kWhite);
    for (int y = 0; y < kTall; ++y) {
        frame[static_cast<std::size_t>(3 * y + y % 3)] = Grey(y % 256);
    }
    GifAnimation animation(3, kTall, 4);
    animation.addFrame(frame);
    std::vector<std::uint32_t> shown;
    std::string why;
    const auto movie = readGif(
        animation.finish(),
        [&](std::size_t, const std::vector<std::uint32_t>& canvas) { shown = canvas; }, why);
    ASSERT_TRUE(movie) << why;
    EXPECT_TRUE(shown == frame);
}

}  // namespace
