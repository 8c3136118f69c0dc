// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// ImageContext: a picture drawn by GDI into a 32-bit top-down DIB section, as velto.exe's
// window is drawn (wide geometric pens with round ends and joins, no antialiasing), encoded as
// PNG by WIC.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "picture_context.h"

namespace velto::win32 {

/// An image of width × height device pixels, devicePixelRatio physical pixels each.
class ImageContext : public PictureContext {
public:
    /// The image filled with background; null when it cannot be made (a side not positive, a
    /// ratio not positive, too little memory).
    static std::unique_ptr<ImageContext> Create(int width, int height, COLORREF background,
                                                double devicePixelRatio, int logicalDpi);
    ~ImageContext() override;

    bool LineTo(int x, int y) override;
    /// Physical size.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Row y of physical pixels, each 0xffRRGGBB; null outside the image.
    const std::uint32_t* Row(int y);
    /// The pixels as PNG (24-bit RGB) by WIC's PNG encoder; false (bytes cleared) on failure.
    bool EncodePng(std::string& bytes);

private:
    ImageContext(int width, int height, double devicePixelRatio, int logicalDpi);

    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    std::uint32_t* m_bits = nullptr;
};

}  // namespace velto::win32
