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

/// One control of a dialog template; position and size in dialog units.
struct ProgramDialogItem {
    std::string className;
    std::string text;
    int id;
    int x, y, cx, cy;
    unsigned style;
};

/// A dialog template of the program.
struct ProgramDialog {
    std::string caption;
    std::string fontName;
    int pointSize;
    int cx, cy;
    std::vector<ProgramDialogItem> items;
};

/// The program's dialog template id.
ProgramDialog ProgramDialogTemplate(unsigned id);
/// The images of the program icon IDR_MAINFRAME, in the table's order.
std::vector<IconImagePixels> ProgramIconImages();
/// The program's string table.
std::vector<ProgramString> ProgramStrings();
