// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Capital letters drawn as strokes with a device context's own lines, so that they look the
// same in every picture format and on every port, and need no font.
#pragma once

#include <span>

#include "platform/dc.h"

/// One point of a letter's stroke on its grid: x 0 to the letter's grid width from the left,
/// y 0 to 12 from the base line up; whole steps, or quarter steps in the round letters.
struct LetterPoint {
    double x;
    double y;
};

/// The width of most letters' grid, and its height, which every letter has.
inline constexpr int kLetterGridWidth = 8;
inline constexpr int kLetterGridHeight = 12;
/// The width of the round letters' grid (O, Q): nearly as wide as tall, as a typeface's
/// capital O is, where a zero is narrow.
inline constexpr int kRoundLetterGridWidth = 11;

/// The width of a letter's grid: kRoundLetterGridWidth for O and Q, else kLetterGridWidth.
int LetterGridWidth(char letter);

/// The strokes of one capital letter of the mechanism's points (G H K O P Q T), each a
/// polyline on the letter's grid; empty for any other character.
std::span<const std::span<const LetterPoint>> LetterStrokes(char letter);

/// Draws a letter with the pen selected in dc, its grid's bottom-left corner at bottomLeft
/// (logical units, y up as under MM_LOMETRIC) and each grid step `step` logical units (a
/// multiple of 4 puts the round letters' quarter steps on whole units; else they are rounded
/// to the nearest).
void DrawLetter(CDC& dc, char letter, POINT bottomLeft, int step);
