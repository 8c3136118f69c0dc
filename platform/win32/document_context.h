// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DocumentContext: a picture written as an SVG document by the boundary's SvgWriter, the same
// writer every port uses. GDI keeps the drawing state in a memory DC; each line is written in
// the device pixels the picture's mapping gives, unrounded.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
    /// The same drawing as an enhanced metafile (the background, then each line and dot with
    /// round ends, in sixteenths of a device pixel), framed as width x height pixels of the
    /// screen; the caller owns it. Null when GDI could not make it.
    HENHMETAFILE Metafile() const;

private:
    DocumentContext(int width, int height, int logicalDpi, const char* title);

    // One line or dot in device pixels, as written to the SVG.
    struct Stroke {
        SvgPoint a;
        SvgPoint b;
        double width;
        COLORREF color;
        bool dot;
    };

    SvgWriter m_writer;
    bool m_finished = false;
    int m_width;
    int m_height;
    COLORREF m_background = RGB(255, 255, 255);
    std::string m_title;
    std::vector<Stroke> m_strokes;
};

}  // namespace velto::win32
