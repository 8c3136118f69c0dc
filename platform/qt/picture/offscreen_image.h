// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// OffscreenImage: the picture device of an offscreen image.
#pragma once

#include <QImage>

#include "picture/recorded_picture.h"

namespace velto::qt {

/// An image of width × height device pixels (times devicePixelRatio physical pixels),
/// filled with a background colour, drawn on through a device context. What is drawn is
/// recorded as a display list and replayed into the image when the image is read, the way a
/// window replays its paint.
class OffscreenImage : public RecordedPicture<velto::ImageDevice> {
public:
    OffscreenImage(int width, int height, COLORREF background, double devicePixelRatio,
                   int logicalDpi);

    int PixelWidth() const override { return m_image.width(); }
    int PixelHeight() const override { return m_image.height(); }
    const std::uint32_t* PixelRow(int y) override;
    bool EncodePng(std::string& bytes) override;

    /// The image with everything drawn so far.
    const QImage& drawn();

private:
    QImage m_image;
};

}  // namespace velto::qt
