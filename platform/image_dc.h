// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CImageDC: a device context that draws into an offscreen image.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dc.h"

/// Draws into a width × height image of device pixels (times devicePixelRatio physical
/// pixels), filled with a background colour at the start: the toolkit's image context. Needs
/// no display.
class CImageDC : public CDC {
public:
    CImageDC(int width, int height, COLORREF background = RGB(255, 255, 255),
             double devicePixelRatio = 1.0, int logicalDpi = 96);
    ~CImageDC() override;
    /// The image encoded as PNG into bytes; FALSE (bytes cleared) when the image could not
    /// be made (too little memory) or encoded.
    BOOL EncodePng(std::string& bytes) const;
    /// Row y (0 at the top) of physical pixels, PixelWidth() of them, each 0xffRRGGBB; valid
    /// while this DC lives and shows what has been drawn so far. Null outside the image.
    const std::uint32_t* PixelRow(int y) const;
    /// Physical size of the image; 0 when it could not be made.
    int PixelWidth() const;
    int PixelHeight() const;
};
