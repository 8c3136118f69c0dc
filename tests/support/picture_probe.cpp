// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/support/probes.h"

// Red sits in bits 16 to 23 of a stored pixel, so 0x00FF8000 comes back as RGB(255, 128, 0).
COLORREF PixelAt(const CImageDC& dc, int x, int y) {
    if (x < 0 || y < 0 || x >= dc.PixelWidth() || y >= dc.PixelHeight()) return RGB(0, 0, 0);
    const std::uint32_t pixel = dc.PixelRow(y)[x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
