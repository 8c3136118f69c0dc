// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DocumentContext: a picture written as an SVG document by the boundary's SvgWriter, the same
// writer every port uses. GDI keeps the drawing state in a memory DC; each line is written in
// the device pixels the picture's mapping gives, unrounded.
#pragma once

#include <memory>
#include <string>

#include "picture_context.h"
#include "svg_writer.h"

namespace velto::win32 {

/// An SVG page of width × height device pixels.
class DocumentContext : public PictureContext {
public:
    /// The page filled with background; null when it cannot be made (a side not positive).
    static std::unique_ptr<DocumentContext> Create(int width, int height, COLORREF background,
                                                   int logicalDpi, const char* title);

    /// Writes the line (a wide pen's zero-length line as a dot) and moves to (x, y).
    bool LineTo(int x, int y) override;
    /// Ends the document and hands out its bytes; drawing after it changes nothing.
    bool Finish(std::string& bytes);

private:
    DocumentContext(int width, int height, int logicalDpi, const char* title);

    SvgWriter m_writer;
    bool m_finished = false;
};

}  // namespace velto::win32
