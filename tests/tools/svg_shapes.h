// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

/// A point of an SVG shape, in user units.
struct SvgPoint {
    double x = 0;
    double y = 0;
};

/// One drawn element of an SVG document with the presentation attributes it has, its own or
/// those of the groups around it.
struct SvgShape {
    std::string tag;                                ///< "polyline", "circle", "rect", ...
    std::map<std::string, std::string> attributes;  ///< "stroke", "stroke-width", "cx", ...
    std::vector<SvgPoint> points;                   ///< A polyline's or polygon's points.

    /// An attribute's text, empty when it has none.
    std::string text(const std::string& name) const;
    /// An attribute as a number (NaN when it has none).
    double number(const std::string& name) const;
};

/// The document's drawn elements in document order, read with QXmlStreamReader; empty, with
/// the reason in `why`, when it is not well-formed XML with an <svg> root.
std::vector<SvgShape> readSvgShapes(const std::string& svg, std::string& why);

/// The root's viewBox attribute, empty if none.
std::string svgViewBox(const std::string& svg);
