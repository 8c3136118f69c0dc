// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// OffscreenImage: the picture of an image context.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "picture/picture.h"

namespace velto::qt {

/// An image of width × height device pixels (times devicePixelRatio physical pixels),
/// filled with a background colour, drawn on through its device context. What is drawn is
/// recorded as a display list and replayed into the image when the image is read, the way a
/// window replays its paint.
class OffscreenImage : public Picture {
public:
    OffscreenImage(int width, int height, COLORREF background, double devicePixelRatio,
                   int logicalDpi);

    /// False when the image could not be allocated.
    bool isNull() const { return m_image.isNull(); }
    /// Physical size of the image.
    int pixelWidth() const { return m_image.width(); }
    int pixelHeight() const { return m_image.height(); }
    /// Row y of physical pixels, each 0xffRRGGBB, with everything drawn so far; y must lie
    /// inside the image.
    const std::uint32_t* pixelRow(int y);
    /// The image encoded as PNG; false (bytes cleared) when it could not be encoded.
    bool encodePng(std::string& bytes);

    /// The image with everything drawn so far.
    const QImage& drawn();

private:
    QImage m_image;
};

}  // namespace velto::qt
