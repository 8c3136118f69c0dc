// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One image of a GIF as stored: where it lies and how it is shown.
struct GifFrameInfo {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int delay = 0;         ///< Hundredths of a second.
    int disposal = 0;      ///< DISPOSE_DO_NOT and so on; 0 without a graphic control block.
    int transparent = -1;  ///< The transparent index, or -1 for none.
    int ownColours = 0;    ///< Entries of the frame's own colour table; 0 for the screen's.
};

/// What a decoded GIF holds besides the pixels.
struct GifMovie {
    int width = 0;
    int height = 0;
    std::optional<int> loopCount;  ///< From a NETSCAPE2.0 block; 0 loops forever.
    std::vector<GifFrameInfo> frames;
};

/// The picture after frame `index`: width × height pixels 0x00RRGGBB, row by row.
using GifCanvasVisitor =
    std::function<void(std::size_t index, const std::vector<std::uint32_t>& canvas)>;

/// The largest difference of red, green or blue (0 to 255) between two 0x..RRGGBB pixels.
int channelDifference(std::uint32_t a, std::uint32_t b);

/// Decodes a GIF with giflib's DGifSlurp and composes its frames as a viewer shows them, over
/// what the frame before left (frames that restore the previous picture are refused); visit
/// sees the canvas after each frame. nullopt, with the reason in `why`, for a damaged file or
/// a first frame that does not cover the whole screen.
std::optional<GifMovie> readGif(std::string_view bytes, const GifCanvasVisitor& visit,
                                std::string& why);
