// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The program's resource tables in plain types, for tests that also include <windows.h>
// (whose names the framework's own types would meet).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One image of an icon: colours 0xRRGGBB row by row from the top left, -1 where transparent.
struct IconImagePixels {
    int width;
    int height;
    std::vector<std::int64_t> pixels;
};

/// One string of the program's string table.
struct ProgramString {
    unsigned id;
    std::string text;
};

/// The images of the program icon IDR_MAINFRAME, in the table's order.
std::vector<IconImagePixels> ProgramIconImages();
/// The program's string table.
std::vector<ProgramString> ProgramStrings();
