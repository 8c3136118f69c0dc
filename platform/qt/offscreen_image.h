// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// OffscreenImage: the picture device of an offscreen image.
#pragma once

#include <QImage>

#include "platform/picture_device.h"
#include "platform/qt/device_context.h"
#include "platform/qt/display_list.h"
#include "platform/qt/display_list_device.h"

namespace velto::qt {

/// An image of width × height device pixels (times devicePixelRatio physical pixels),
/// filled with a background colour, drawn on through a device context. What is drawn is
/// recorded as a display list and replayed into the image when the image is read, the way a
/// window replays its paint.
class OffscreenImage : public velto::ImageDevice {
public:
    OffscreenImage(int width, int height, COLORREF background, double devicePixelRatio,
                   int logicalDpi);

    void SetMapMode(int mode) override;
    void SetViewportOrg(toolkit::Point origin) override;
    void SelectPen(const PenAttributes& pen) override;
    void MoveTo(toolkit::Point to) override;
    void LineTo(toolkit::Point to) override;
    bool DrawIcon(toolkit::Point topLeft, HICON icon) override;
    HDC Context() const override { return m_dc.handle(); }

    int PixelWidth() const override { return m_image.width(); }
    int PixelHeight() const override { return m_image.height(); }
    const std::uint32_t* PixelRow(int y) override;
    bool EncodePng(std::string& bytes) override;

    /// The image with everything drawn so far.
    const QImage& drawn();

private:
    QImage m_image;
    DisplayList m_pending;
    DisplayListDevice m_device;
    DeviceContext m_dc;
};

}  // namespace velto::qt
