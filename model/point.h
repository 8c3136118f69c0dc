// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

/// A position in model units, x to the right and y upward, held in single precision.
struct Point {
    float x = 0;
    float y = 0;

    /// Exact comparison of both coordinates.
    friend constexpr bool operator==(Point, Point) = default;
};
