// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The arithmetic of Qt's raster engine filling an RGB32 pixel with an opaque colour.
#pragma once

#include <cstdint>

#include "win_types.h"

namespace velto::qt {

/// x × a / 255 on each byte of a pixel, rounded as Qt's raster engine rounds it.
constexpr std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

/// The opaque RGB32 pixel of a COLORREF.
constexpr std::uint32_t OpaquePixel(COLORREF c) {
    return 0xff000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

/// An opaque colour laid over a pixel at a coverage k (1 to 255), as Qt's solid fill does:
/// a whole pixel takes the colour, a part-covered one is blended.
constexpr std::uint32_t BlendOpaque(std::uint32_t pixel, std::uint32_t color, std::uint32_t k) {
    return k == 255 ? color : ByteMul(color, k) + ByteMul(pixel, 255 - k);
}

}  // namespace velto::qt
