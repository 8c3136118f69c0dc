// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "picture/svg_document.h"

#include <QRegion>

namespace velto {

std::unique_ptr<SvgDevice> CreateSvgDevice(int width, int height, COLORREF background,
                                           int logicalDpi, const std::string& title) {
    return std::make_unique<qt::SvgDocument>(width, height, background, logicalDpi, title);
}

}  // namespace velto

namespace velto::qt {

SvgDocument::SvgDocument(int width, int height, COLORREF background, int logicalDpi,
                         const std::string& title)
    : RecordedPicture(logicalDpi), m_width(width), m_height(height) {
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::WriteOnly);
    m_generator->setOutputDevice(&m_buffer);
    // One SVG user unit per device pixel, the picture's size in pixels at the logical DPI.
    m_generator->setSize(QSize(width, height));
    m_generator->setViewBox(QRect(0, 0, width, height));
    m_generator->setResolution(logicalDpi > 0 ? logicalDpi : 96);
    m_generator->setTitle(QString::fromStdString(title));
    m_generator->setDescription(QString());
    if (m_painter->begin(m_generator.get())) {
        m_painter->fillRect(
            QRect(0, 0, width, height),
            QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    }
}

// Ending writes out the whole document, which can run out of memory. A painter whose end
// threw is left as it is: ending it again (its destructor would) does not come back. The
// process is out of memory and about to say so.
SvgDocument::~SvgDocument() {
    try {
        end();
    } catch (...) {
    }
    if (m_abandoned) {
        static_cast<void>(m_painter.release());
        static_cast<void>(m_generator.release());
    }
}

bool SvgDocument::end() {
    if (m_abandoned || !m_painter->isActive()) return !m_abandoned;
    try {
        m_pending.replay(*m_painter, QRegion(0, 0, m_width, m_height));
        m_pending.clear();
        return m_painter->end();
    } catch (...) {
        m_abandoned = true;
        throw;
    }
}

bool SvgDocument::Finish(std::string& bytes) {
    bytes.clear();
    const bool drawn = m_painter->isActive();
    if (!end() || !drawn || m_bytes.isEmpty()) return false;
    bytes.assign(m_bytes.constData(), static_cast<std::size_t>(m_bytes.size()));
    return true;
}

}  // namespace velto::qt
