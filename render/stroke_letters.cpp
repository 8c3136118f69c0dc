// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "render/stroke_letters.h"

#include <array>
#include <cmath>

namespace {

using Run = std::span<const LetterPoint>;

// The round letters' bowl: 24 points of the ellipse filling their 11 x 12 grid, from the
// bottom anticlockwise, each offset from the centre rounded to a quarter step. Each side is
// about an eighth of the height long, where a narrow octagon (a zero) had sides of two thirds.
constexpr LetterPoint kO[] = {{5.5, 0},      {7, 0.25},   {8.25, 0.75}, {9.5, 1.75}, {10.25, 3},
                              {10.75, 4.5},  {11, 6},     {10.75, 7.5}, {10.25, 9},  {9.5, 10.25},
                              {8.25, 11.25}, {7, 11.75},  {5.5, 12},    {4, 11.75},  {2.75, 11.25},
                              {1.5, 10.25},  {0.75, 9},   {0.25, 7.5},  {0, 6},      {0.25, 4.5},
                              {0.75, 3},     {1.5, 1.75}, {2.75, 0.75}, {4, 0.25},   {5.5, 0}};
// From inside the bowl out through its lower right to the grid's corner.
constexpr LetterPoint kQTail[] = {{7, 3.5}, {11, 0}};
constexpr LetterPoint kP[] = {{0, 0}, {0, 12}, {6, 12}, {8, 10}, {8, 8}, {6, 6}, {0, 6}};
// An open run: the right side stays empty between y 6 and y 10, and the last segment turns inward
// to make the bar.
constexpr LetterPoint kG[] = {{8, 10}, {6, 12}, {2, 12}, {0, 10}, {0, 2},
                              {2, 0},  {6, 0},  {8, 2},  {8, 6},  {4, 6}};
constexpr LetterPoint kLeftStem[] = {{0, 0}, {0, 12}};
constexpr LetterPoint kRightStem[] = {{8, 0}, {8, 12}};
constexpr LetterPoint kHBar[] = {{0, 6}, {8, 6}};
constexpr LetterPoint kKArm[] = {{8, 12}, {0, 4}};
// Starts on the arm, whose line is y = x + 4, hence (3, 7); if the arm moves, this point has to
// move with it.
constexpr LetterPoint kKLeg[] = {{3, 7}, {8, 0}};
constexpr LetterPoint kTBar[] = {{0, 12}, {8, 12}};
constexpr LetterPoint kTStem[] = {{4, 12}, {4, 0}};

constexpr std::array<Run, 1> kLetterO{Run(kO)};
constexpr std::array<Run, 2> kLetterQ{Run(kO), Run(kQTail)};
constexpr std::array<Run, 1> kLetterP{Run(kP)};
constexpr std::array<Run, 1> kLetterG{Run(kG)};
constexpr std::array<Run, 3> kLetterH{Run(kLeftStem), Run(kRightStem), Run(kHBar)};
constexpr std::array<Run, 3> kLetterK{Run(kLeftStem), Run(kKArm), Run(kKLeg)};
constexpr std::array<Run, 2> kLetterT{Run(kTBar), Run(kTStem)};

}  // namespace

int LetterGridWidth(char letter) {
    return letter == 'O' || letter == 'Q' ? kRoundLetterGridWidth : kLetterGridWidth;
}

// The result views tables that last as long as the program, so the caller owns nothing. Matching
// is exact: a lower-case letter gets the empty result.
std::span<const std::span<const LetterPoint>> LetterStrokes(char letter) {
    switch (letter) {
        case 'G':
            return kLetterG;
        case 'H':
            return kLetterH;
        case 'K':
            return kLetterK;
        case 'O':
            return kLetterO;
        case 'P':
            return kLetterP;
        case 'Q':
            return kLetterQ;
        case 'T':
            return kLetterT;
        default:
            break;
    }
    return {};
}

void DrawLetter(CDC& dc, char letter, POINT bottomLeft, int step) {
    for (const Run run : LetterStrokes(letter)) {
        for (std::size_t i = 0; i < run.size(); ++i) {
            const int x = bottomLeft.x + static_cast<int>(std::lround(run[i].x * step));
            const int y = bottomLeft.y + static_cast<int>(std::lround(run[i].y * step));
            if (i == 0) {
                dc.MoveTo(x, y);
            } else {
                dc.LineTo(x, y);
            }
        }
    }
}
