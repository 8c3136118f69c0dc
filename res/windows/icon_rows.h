// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Reading an icon image's rows (res/resources.h's IconImage), for the Windows icon file and
// its test.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/resources.h"

/// The palette index of pixel (x, y) of `image`, counted from the top left; -1 where the
/// pixel is transparent.
inline int IconPaletteIndex(const IconImage& image, int x, int y) {
    const char c = image.rows[static_cast<std::size_t>(y)][x];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

/// The colour, 0xRRGGBB, of pixel (x, y); none where the pixel is transparent.
inline std::optional<std::uint32_t> IconPixel(const IconImage& image, int x, int y) {
    const int index = IconPaletteIndex(image, x, y);
    if (index < 0) return std::nullopt;
    return image.palette[static_cast<std::size_t>(index)];
}
