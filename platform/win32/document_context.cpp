// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "document_context.h"

namespace velto::win32 {

namespace {

// A device pixel's centre: the SVG's user units put pixel (i, j) at (i, j) to (i + 1, j + 1).
constexpr double kPixelCentre = 0.5;

}  // namespace

std::unique_ptr<DocumentContext> DocumentContext::Create(int width, int height, COLORREF background,
                                                         int logicalDpi, const char* title) {
    if (width <= 0 || height <= 0 || logicalDpi <= 0) return nullptr;
    std::unique_ptr<DocumentContext> document(
        new DocumentContext(width, height, logicalDpi, title));
    if (document->Handle() == nullptr) return nullptr;
    document->m_writer.Background(background);
    return document;
}

DocumentContext::DocumentContext(int width, int height, int logicalDpi, const char* title)
    : PictureContext(1.0, logicalDpi),
      m_writer(width, height, logicalDpi, title != nullptr ? title : "") {}

bool DocumentContext::LineTo(int x, int y) {
    POINT from{};
    if (GetCurrentPositionEx(Handle(), &from) == FALSE ||
        ::MoveToEx(Handle(), x, y, nullptr) == FALSE) {
        return false;
    }
    if (m_finished) return true;
    SvgPoint a;
    SvgPoint b;
    ToDevice(from.x, from.y, a.x, a.y);
    ToDevice(x, y, b.x, b.y);
    a = {a.x + kPixelCentre, a.y + kPixelCentre};
    b = {b.x + kPixelCentre, b.y + kPixelCentre};
    const double width = PenWidth();
    if (from.x != x || from.y != y) {
        m_writer.Line(a, b, width, PenColor());
    } else if (width > 1.0) {
        // As GDI draws a wide pen's zero-length line: a round dot; a thin pen's draws nothing.
        m_writer.Dot(a, width, PenColor());
    }
    return true;
}

bool DocumentContext::Finish(std::string& bytes) {
    m_finished = true;
    bytes = m_writer.Finish();
    return !bytes.empty();
}

}  // namespace velto::win32
