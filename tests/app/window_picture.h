// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Where the main window shows its picture in DejaVu Sans 8 pt at 96 dpi (client 704 x 419),
// derived here from the dialog's layout rather than asked of the program.
#pragma once

#include "model/point.h"
#include "platform/rect.h"
#include "render/scene.h"

// The frame, the template's {7, 40, 330, 211} dialog units at DejaVu Sans 8's 7 x 13 pixel
// base units, lies at 12, 65 to 590, 408; inside its two-pixel lines and below the middle of
// its 13-pixel caption line (6 down), the drawing area is 14, 73 to 588, 406: 574 x 333.
inline constexpr RECT kWindowDrawingArea{14, 73, 588, 406};

// The picture, kPictureExtent's 1554 x 983 logical units (587 x 372 pixels at 96 dpi), fits
// neither way in the 572 x 331 pixels (a pixel of slack on each side): the height binds, and
// with the pens unscaled (4 logical units of reach at the top and the bottom) the scale is
// (331 x 254/96 - 8) / (983 - 8).
inline constexpr double kWindowPictureScale = (331.0 * 254 / 96 - 8) / (983 - 8);  // 0.8900

// Centred, the scaled box (225 s - 15 to 1760 s + 4 across, 75 s - 4 to 1050 s + 4 up, s the
// scale) puts the logical origin at ((602 - 1755.7 x 96/254) / 2, (479 + 1001.3 x 96/254) / 2)
// = (-30.8, 428.7), rounded.
inline constexpr POINT kWindowPictureOrigin{-31, 429};

/// A model point where the window draws it, in pixels of the window at a pixel ratio of 1:
/// MM_LOMETRIC at 96 dpi from kWindowPictureOrigin, at kWindowPictureScale.
struct WindowPixel {
    double x;
    double y;
    explicit WindowPixel(Point p)
        : x(kWindowPictureOrigin.x + ToLogical(p.x, kWindowPictureScale) * (96 / 254.0)),
          y(kWindowPictureOrigin.y - ToLogical(p.y, kWindowPictureScale) * (96 / 254.0)) {}
};
