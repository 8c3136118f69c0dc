// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/svg_dc.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/qt/device_context.h"
#include "platform/qt/painter_device.h"

struct CSvgDC::Impl {
    Impl(CDC* owner, int width, int height, COLORREF background, int logicalDpi,
         const std::string& title)
        : buffer(&bytes), dc(device, logicalDpi) {
        buffer.open(QIODevice::WriteOnly);
        generator.setOutputDevice(&buffer);
        // One SVG user unit per device pixel, the picture's size in pixels at the logical DPI.
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setResolution(logicalDpi > 0 ? logicalDpi : 96);
        generator.setTitle(QString::fromStdString(title));
        generator.setDescription(QString());
        if (painter.begin(&generator)) {
            painter.fillRect(
                QRect(0, 0, width, height),
                QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
            device.attach(&painter);
        }
        dc.setOwner(owner);
    }
    ~Impl() { end(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool end() {
        device.detach();
        return !painter.isActive() || painter.end();
    }

    QByteArray bytes;
    QBuffer buffer;
    QSvgGenerator generator;
    QPainter painter;
    velto::qt::PainterDevice device;
    velto::qt::DeviceContext dc;
};

CSvgDC::CSvgDC(int width, int height, COLORREF background, int logicalDpi, const std::string& title)
    : m_impl(std::make_unique<Impl>(this, width, height, background, logicalDpi, title)) {
    m_hDC = m_impl->dc.handle();
}

CSvgDC::~CSvgDC() {
    m_hDC = nullptr;
}

BOOL CSvgDC::Finish(std::string& bytes) {
    bytes.clear();
    const bool drawn = m_impl->painter.isActive();
    if (!m_impl->end() || !drawn || m_impl->bytes.isEmpty()) return FALSE;
    bytes.assign(m_impl->bytes.constData(), static_cast<std::size_t>(m_impl->bytes.size()));
    return TRUE;
}
