// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CRect: a RECT with the few helpers its callers use.
#pragma once

#include "win_types.h"

/// A rectangle in integer units (device pixels unless said otherwise); right and bottom are
/// exclusive. RECT is Windows' own on Windows, else the basic types'.
class CRect : public RECT {
public:
    /// An empty rectangle at the origin.
    CRect() : RECT{0, 0, 0, 0} {}
    /// The rectangle from (l, t) to (r, b).
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    /// A copy of a plain RECT.
    CRect(const RECT& r) : RECT(r) {}  // NOLINT(google-explicit-constructor)

    /// right − left.
    LONG Width() const { return right - left; }
    /// bottom − top.
    LONG Height() const { return bottom - top; }
    /// True when the rectangle has no area.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    /// Moves each side x (left, right) or y (top, bottom) toward the middle.
    void DeflateRect(LONG x, LONG y) {
        left += x;
        top += y;
        right -= x;
        bottom -= y;
    }

    operator LPRECT() { return this; }         // NOLINT(google-explicit-constructor)
    operator LPCRECT() const { return this; }  // NOLINT(google-explicit-constructor)
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
