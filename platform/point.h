// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CPoint: a POINT value.
#pragma once

#include "win_types.h"

/// A point in integer units. <windows.h> has its own, which a translation unit of the framework
/// never sees.
struct POINT {
    LONG x = 0;
    LONG y = 0;
};

/// A point in integer units.
class CPoint : public POINT {
public:
    /// The origin.
    CPoint() = default;
    /// The point (x, y).
    CPoint(LONG px, LONG py) : POINT{px, py} {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};
