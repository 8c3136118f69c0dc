// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Capital letters drawn as strokes with a device context's own lines, so that they look the
// same in every picture format and on every port, and need no font.
#pragma once

#include <span>

#include "platform/dc.h"

/// One point of a letter's stroke on its grid: x 0 to 8 from the left, y 0 to 12 from the
/// base line up.
struct LetterPoint {
    int x;
    int y;
};

/// The width and height of a letter's grid.
inline constexpr int kLetterGridWidth = 8;
inline constexpr int kLetterGridHeight = 12;

/// The strokes of one capital letter of the mechanism's points (G H K O P Q T), each a
/// polyline on the letter's grid; empty for any other character.
std::span<const std::span<const LetterPoint>> LetterStrokes(char letter);

/// Draws a letter with the pen selected in dc, its grid's bottom-left corner at bottomLeft
/// (logical units, y up as under MM_LOMETRIC) and each grid step `step` logical units.
void DrawLetter(CDC& dc, char letter, POINT bottomLeft, int step);
