// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// PenObject: what a pen handle stands for.
#pragma once

#include "win_defs.h"

namespace velto::qt {

/// A pen's attributes: style, width in logical units (0: one device pixel), colour.
struct PenObject {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = RGB(0, 0, 0);
    bool operator==(const PenObject&) const = default;
};

}  // namespace velto::qt
