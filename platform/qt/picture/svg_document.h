// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// SvgDocument: the picture of a document context.
#pragma once

#include <string>

#include "picture/picture.h"
#include "svg_writer.h"

namespace velto::qt {

/// An SVG page of width × height device pixels, one user unit per pixel, filled with a
/// background colour, with the same mapping and strokes as OffscreenImage: the same call on
/// both puts its lines and dots on the same centres with the same widths, round caps and joins.
/// What is drawn is recorded as a display list, as an image's is, and written at the end by the
/// boundary's SvgWriter; icons are left out.
class SvgDocument : public Picture {
public:
    SvgDocument(int width, int height, COLORREF background, int logicalDpi,
                const std::string& title);

    /// Ends the drawing and hands out the document; drawing after it changes nothing.
    void finish(std::string& bytes);

private:
    SvgWriter m_writer;
};

}  // namespace velto::qt
