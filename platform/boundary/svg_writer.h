// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// SvgWriter: the SVG document of a picture, in plain C++ (the standard library alone), for every
// port's document context (toolkit::CreateDocumentContext) to write with.
#pragma once

#include <string>
#include <string_view>

#include "win_types.h"

namespace velto {

/// A point on the page in user units: one per device pixel, x right and y down from the page's
/// top-left corner. Device pixel (i, j) spans (i, j) to (i + 1, j + 1): its centre is at
/// (i + 0.5, j + 0.5).
struct SvgPoint {
    double x = 0;
    double y = 0;
};

/// Writes one SVG document (SVG Tiny 1.2): a background, then lines and round dots in call
/// order, then the end. The bytes are those Qt SVG's generator wrote for the same drawing (each
/// line a <polyline> and each dot a <circle>, a <g> for every change of pen as Qt's painter made
/// them, numbers to 6 significant digits as Qt formats them), so that a port's drawings stay
/// what they were, with two differences that make the document valid and drawn at its size:
/// the width and height are the page's pixels, not millimetres, and no group names a font. A line
/// or dot that cannot touch the page (its pen's half width and 2 pixels beyond its points lie
/// wholly off it) is left out, as Qt's replay of a display list left it out. Drawing after Finish
/// changes nothing.
class SvgWriter {
public:
    /// A page of width × height device pixels, which are the document's width and height (in
    /// px, the user units of its viewBox), titled title (UTF-8, written escaped; no title when
    /// empty). dpi, the resolution the picture is drawn at, is not written.
    SvgWriter(int width, int height, int dpi, std::string_view title);

    /// Fills the whole page with color; once, before anything else is drawn.
    void Background(COLORREF color);
    /// A line from one point to another, width pixels wide (at least 1) in color, with round
    /// ends: a line from a point to itself is a round dot.
    void Line(SvgPoint from, SvgPoint to, double width, COLORREF color);
    /// A round dot width pixels across (more than 1) in color, centred on a point.
    void Dot(SvgPoint centre, double width, COLORREF color);
    /// Ends the document and hands out its bytes; the same bytes each time it is called.
    const std::string& Finish();

    /// A number as the document writes it: 6 significant digits, trailing zeros dropped, an
    /// exponent (e+06, e-05) where C's %g would use one, a tie rounded away from zero, "0" for
    /// either zero.
    static std::string Number(double value);

private:
    struct Pen {
        double width = 0;
        COLORREF color = 0;
        bool operator==(const Pen&) const = default;
    };
    // Opens a group with the painter's state: a fill of color or none, and pen or none.
    void Group(const COLORREF* fill, const Pen* pen);
    // Selects a stroke's pen, opening a group for it when it is new.
    void UsePen(const Pen& pen);
    void Circle(SvgPoint centre, const Pen& pen);
    bool OffPage(SvgPoint a, SvgPoint b, double width) const;

    int m_width;
    int m_height;
    std::string m_body;
    // The pen strokes are drawn with, as Qt's painter held it: none before the first stroke.
    Pen m_pen;
    bool m_havePen = false;
    // A group is open.
    bool m_grouped = false;
    bool m_finished = false;
};

}  // namespace velto
