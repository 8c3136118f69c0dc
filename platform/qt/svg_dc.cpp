// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/svg_dc.h"

#include <QBuffer>
#include <QPainter>
#include <QRegion>
#include <QSvgGenerator>
#include <memory>

#include "platform/qt/device_context.h"
#include "platform/qt/display_list.h"
#include "platform/qt/display_list_device.h"

struct CSvgDC::Impl {
    Impl(CDC* owner, int width, int height, COLORREF background, int logicalDpi,
         const std::string& title)
        : width(width), height(height), device(&pending), dc(device, logicalDpi) {
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        generator->setOutputDevice(&buffer);
        // One SVG user unit per device pixel, the picture's size in pixels at the logical DPI.
        generator->setSize(QSize(width, height));
        generator->setViewBox(QRect(0, 0, width, height));
        generator->setResolution(logicalDpi > 0 ? logicalDpi : 96);
        generator->setTitle(QString::fromStdString(title));
        generator->setDescription(QString());
        if (painter->begin(generator.get())) {
            painter->fillRect(
                QRect(0, 0, width, height),
                QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        }
        dc.setOwner(owner);
    }
    // Ending writes out the whole document, which can run out of memory. A painter whose end
    // threw is left as it is: ending it again (its destructor would) does not come back. The
    // process is out of memory and about to say so.
    ~Impl() {
        try {
            end();
        } catch (...) {
        }
        if (abandoned) {
            static_cast<void>(painter.release());
            static_cast<void>(generator.release());
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // What was drawn is recorded as a display list and replayed into the document at the
    // end, as a window replays its paint and an image its drawing.
    bool end() {
        if (abandoned || !painter->isActive()) return !abandoned;
        try {
            pending.replay(*painter, QRegion(0, 0, width, height));
            pending.clear();
            return painter->end();
        } catch (...) {
            abandoned = true;
            throw;
        }
    }

    int width;
    int height;
    QByteArray bytes;
    QBuffer buffer;
    std::unique_ptr<QSvgGenerator> generator = std::make_unique<QSvgGenerator>();
    std::unique_ptr<QPainter> painter = std::make_unique<QPainter>();
    bool abandoned = false;
    velto::qt::DisplayList pending;
    velto::qt::DisplayListDevice device;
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
    const bool drawn = m_impl->painter->isActive();
    if (!m_impl->end() || !drawn || m_impl->bytes.isEmpty()) return FALSE;
    bytes.assign(m_impl->bytes.constData(), static_cast<std::size_t>(m_impl->bytes.size()));
    return TRUE;
}
