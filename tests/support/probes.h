// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// What tests read back of pictures and pens: not the product's business, so here.
#pragma once

#include "platform/image_dc.h"

/// The colour of the physical pixel (x, y) of an image; black outside it.
COLORREF PixelAt(const CImageDC& dc, int x, int y);

/// The pens the port holds, the stock pen left out (the Qt port's or the test port's,
/// whichever the test program links).
int LivePenCount();
/// A pen's style, width and colour as the port holds it; false for a handle that is no pen.
bool PenInfo(HPEN pen, int* style, int* width, COLORREF* color);
