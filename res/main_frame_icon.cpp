// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The program icon IDR_MAINFRAME: the scalable icon res/desktop/velto.svg drawn at 32 × 32 and
// 16 × 16, in the standard 16 colours with a transparency mask. At 16 px the joints are drawn
// as crosses and the coupler point as a square, which read as dots at that size.
#include "res/resources.h"

namespace {

// The standard 16-colour palette, 0xRRGGBB.
constexpr std::uint32_t kPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Crank (navy), coupler (blue) with the coupler point (red), rocker (green), follower
// (maroon), joints (black) and the three supports on the ground (grey).
// One row of pixels a line.
// clang-format off
const char* const kRows32[] = {
    "................................",
    "................................",
    "................................",
    "................................",
    ".........................9999...",
    "........................999999..",
    "........................999999..",
    "......................cc999999..",
    "...................ccccc999999..",
    "..............004cccccc..9999...",
    ".............0000ccc......11....",
    "..........ccc0000.........11....",
    ".......cccccc400..........11....",
    "..004cccccc...22..........11....",
    ".0000ccc.......22.........11....",
    ".0000..........22.........11....",
    "..004..........22.........11....",
    "...44..........22.........11....",
    "....44.........22.........11....",
    "....44.........22.........11....",
    ".....44.........22........11....",
    ".....400........00........00....",
    ".....0000......0000......0000...",
    ".....0000......0000......0000...",
    ".....8008......8008......8008...",
    "....888888....888888....888888..",
    "...888..888..888..888..888..888.",
    "...88....88..88....88..88....88.",
    "88888888888888888888888888888888",
    "88888888888888888888888888888888",
    "................................",
    "................................",
};
const char* const kRows16[] = {
    "................",
    "................",
    "............999.",
    "............999.",
    ".......0.ccc999.",
    "......000....1..",
    ".0.ccc.0.....1..",
    "000....2.....1..",
    ".04....2.....1..",
    "..4.....2....1..",
    "..40....0....0..",
    "..000..000..000.",
    "..808..808..808.",
    "..8.8..8.8..8.8.",
    "8888888888888888",
    "................",
};

// clang-format on

const IconImage kImages[] = {
    {32, 32, std::span<const std::uint32_t, 16>(kPalette), kRows32},
    {16, 16, std::span<const std::uint32_t, 16>(kPalette), kRows16},
};

}  // namespace

const IconResource kMainFrameIcon{IDR_MAINFRAME, kImages};
