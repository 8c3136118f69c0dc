// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CSvgDC: a device context that draws into an SVG document.
#pragma once

#include <string>

#include "platform/dc.h"

/// Draws into an SVG page of width × height device pixels, filled with a background colour
/// at the start, with the same mapping and strokes as CImageDC: the same call on both puts
/// its lines and dots on the same centres with the same widths, round caps and joins. The
/// toolkit's document context; needs no display.
class CSvgDC : public CDC {
public:
    CSvgDC(int width, int height, COLORREF background = RGB(255, 255, 255), int logicalDpi = 96,
           const std::string& title = {});
    ~CSvgDC() override;
    /// Ends the drawing and hands out the document; FALSE (bytes cleared) when it could not
    /// be made. Drawing after it changes nothing.
    BOOL Finish(std::string& bytes);
};
