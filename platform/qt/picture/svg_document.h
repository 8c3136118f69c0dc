// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// SvgDocument: the picture device of an SVG document.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>
#include <memory>

#include "picture/recorded_picture.h"

namespace velto::qt {

/// An SVG page of width × height device pixels, one user unit per pixel, filled with a
/// background colour, with the same mapping and strokes as OffscreenImage: the same call on
/// both puts its lines and dots on the same centres with the same widths, round caps and joins.
class SvgDocument : public RecordedPicture<velto::SvgDevice> {
public:
    SvgDocument(int width, int height, COLORREF background, int logicalDpi,
                const std::string& title);
    ~SvgDocument() override;
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    bool Finish(std::string& bytes) override;

private:
    // What was drawn is recorded as a display list and replayed into the document at the
    // end, as a window replays its paint and an image its drawing.
    bool end();

    int m_width;
    int m_height;
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QSvgGenerator> m_generator = std::make_unique<QSvgGenerator>();
    std::unique_ptr<QPainter> m_painter = std::make_unique<QPainter>();
    bool m_abandoned = false;
};

}  // namespace velto::qt
