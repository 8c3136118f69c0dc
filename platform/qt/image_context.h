// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// ImageContext: a device context that draws into an offscreen image.
#pragma once

#include <QImage>

#include "platform/qt/device_context.h"
#include "platform/qt/display_list.h"
#include "platform/qt/display_list_device.h"

namespace velto::qt {

/// An image of width × height device pixels (times devicePixelRatio physical pixels),
/// filled with a background colour, and the device context that draws into it. What is
/// drawn is recorded as a display list and replayed into the image when the image is read,
/// the way a window replays its paint.
class ImageContext {
public:
    ImageContext(CDC* owner, int width, int height, COLORREF background, double devicePixelRatio,
                 int logicalDpi);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    /// The live image context of a handle, or null.
    static ImageContext* fromHandle(HDC hDC);
    HDC handle() { return m_dc.handle(); }
    /// The image with everything drawn so far.
    const QImage& drawn();
    /// The image's physical size.
    QSize pixelSize() const { return m_image.size(); }

private:
    QImage m_image;
    DisplayList m_pending;
    DisplayListDevice m_device;
    DeviceContext m_dc;
};

}  // namespace velto::qt
