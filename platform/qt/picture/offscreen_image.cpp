// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "picture/offscreen_image.h"

#include <QBuffer>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace velto::qt {

OffscreenImage::OffscreenImage(int width, int height, COLORREF background, double devicePixelRatio,
                               int logicalDpi)
    : Picture(logicalDpi),
      m_image(static_cast<int>(std::lround(width * devicePixelRatio)),
              static_cast<int>(std::lround(height * devicePixelRatio)), QImage::Format_RGB32) {
    // The ratio makes the painter work in device pixels while the image holds dpr times
    // as many: geometry is stroked at full resolution, not scaled up afterwards.
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
}

const QImage& OffscreenImage::drawn() {
    if (!m_pending.empty()) {
        QPainter painter(&m_image);
        m_pending.replay(painter, QRegion(0, 0, m_image.width(), m_image.height()), &m_cells);
        m_pending.clear();
    }
    return m_image;
}

const std::uint32_t* OffscreenImage::pixelRow(int y) {
    // Format_RGB32 holds each pixel as one 32-bit 0xffRRGGBB word.
    static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
    return reinterpret_cast<const std::uint32_t*>(drawn().constScanLine(y));
}

bool OffscreenImage::encodePng(std::string& bytes) {
    bytes.clear();
    const QImage& image = drawn();
    if (image.isNull()) return false;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return true;
}

}  // namespace velto::qt
