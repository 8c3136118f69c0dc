// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/image_context.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velto::qt {

namespace {

// Few images live at once (a picture being drawn, a test's canvas): a list is enough.
std::vector<ImageContext*>& liveImages() {
    static std::vector<ImageContext*> images;
    return images;
}

}  // namespace

ImageContext::ImageContext(CDC* owner, int width, int height, COLORREF background,
                           double devicePixelRatio, int logicalDpi)
    : m_image(static_cast<int>(std::lround(width * devicePixelRatio)),
              static_cast<int>(std::lround(height * devicePixelRatio)), QImage::Format_RGB32),
      m_device(&m_pending),
      m_dc(m_device, logicalDpi) {
    // The ratio makes the painter work in device pixels while the image holds dpr times
    // as many: geometry is stroked at full resolution, not scaled up afterwards.
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    m_dc.setOwner(owner);
    liveImages().push_back(this);
}

ImageContext::~ImageContext() {
    auto& images = liveImages();
    images.erase(std::remove(images.begin(), images.end(), this), images.end());
}

ImageContext* ImageContext::fromHandle(HDC hDC) {
    for (ImageContext* image : liveImages()) {
        if (image->handle() == hDC) return image;
    }
    return nullptr;
}

const QImage& ImageContext::drawn() {
    if (!m_pending.empty()) {
        QPainter painter(&m_image);
        m_pending.replay(painter, QRegion(0, 0, m_image.width(), m_image.height()));
        m_pending.clear();
    }
    return m_image;
}

}  // namespace velto::qt
