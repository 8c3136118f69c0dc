// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "picture/svg_document.h"

namespace velto::qt {

SvgDocument::SvgDocument(int width, int height, COLORREF background, int logicalDpi,
                         const std::string& title)
    : Picture(logicalDpi), m_writer(width, height, logicalDpi > 0 ? logicalDpi : 96, title) {
    // Goes to the writer before any stroke, because SVG paints later elements over earlier ones.
    m_writer.Background(background);
}

void SvgDocument::finish(std::string& bytes) {
    // Items go out in the order they were drawn, so overlapping strokes stack as they did in the
    // drawing.
    for (const DisplayItem& item : m_pending.items()) {
        const SvgPoint a{item.a.x(), item.a.y()};
        switch (item.kind) {
            case DisplayItem::Kind::Line:
                m_writer.Line(a, SvgPoint{item.b.x(), item.b.y()}, item.width, item.color);
                break;
            case DisplayItem::Kind::Dot:
                m_writer.Dot(a, item.width, item.color);
                break;
            // Only strokes reach the document; fills, icons and text are passed over.
            case DisplayItem::Kind::Fill:
            case DisplayItem::Kind::Icon:
            case DisplayItem::Kind::Text:
                break;
        }
    }
    // Emptied so that another call does not write the same strokes again.
    m_pending.clear();
    bytes = m_writer.Finish();
}

}  // namespace velto::qt
