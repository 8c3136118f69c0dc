// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CPoint: a POINT value.
#pragma once

#include "win_types.h"

/// A point in integer units (POINT: Windows' own on Windows, else the basic types').
class CPoint : public POINT {
public:
    /// The origin.
    CPoint() : POINT{0, 0} {}
    /// The point (x, y).
    CPoint(LONG px, LONG py) : POINT{px, py} {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};
