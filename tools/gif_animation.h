// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct GifFileType;

/// The largest side a GIF can describe: its sizes are 16-bit.
inline constexpr int kMaxGifSide = 65535;

/// An animated GIF made in memory from whole frames of 24-bit pixels, looping forever. Each
/// frame after the first stores only the rectangle in which it differs from the one before,
/// with the pixels that did not change inside it transparent, and its own colour table. A
/// frame whose changed pixels hold at most 255 colours (256 where the whole rectangle holds
/// no others) keeps every colour exactly; one with more is quantised without dithering, and
/// then no channel of a pixel is off by more than kGifQuantisationBound.
class GifAnimation {
public:
    /// Starts a width × height animation (each side 1 to kMaxGifSide) that shows each frame
    /// for `delay` hundredths of a second. Throws std::runtime_error for a side out of range
    /// or if the encoder fails (having closed the encoder's handle).
    GifAnimation(int width, int height, int delay);
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;
    ~GifAnimation();

    /// Appends a frame: width × height pixels 0x..RRGGBB row by row from the top (the top
    /// byte is ignored). Throws std::runtime_error if the encoder fails.
    void addFrame(std::span<const std::uint32_t> pixels);
    /// Ends the file and hands over its bytes; no frame may be added afterwards.
    std::string finish();

private:
    struct Rectangle {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    void start();
    Rectangle changedRectangle(std::span<const std::uint32_t> pixels) const;
    void writeFrame(const Rectangle& area, std::span<const std::uint32_t> pixels);
    void check(int result) const;

    int m_width;
    int m_height;
    int m_delay;
    std::string m_bytes;
    std::vector<std::uint32_t> m_previous;  // the last frame given, empty before the first
    GifFileType* m_gif = nullptr;
};

/// The most a quantised frame's pixel may differ from the pixel given, in any of red, green
/// and blue (0 to 255). Measured on velto-pose --gif --trace: at most 12, over every frame at
/// every LEN1 and LEN2 at 320 × 200, 680 × 420 and 1600 × 1000, and at 4000 × 2500.
inline constexpr int kGifQuantisationBound = 16;
