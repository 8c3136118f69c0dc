// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The document is written as Qt SVG's generator (Qt 6) wrote a display list replayed through a
// QPainter: the painter opened a group (<g>) with its whole state each time its state changed
// before a drawing operation. A dot was Qt's round point: the painter saved its state, filled an
// ellipse in the pen's colour with no pen and restored its state, each change a group; a line
// was a two-point <polyline>. Two things are written otherwise, for a valid document that a
// viewer draws at its size: the page's width and height are its pixels, where Qt gave
// millimetres at the resolution, and a group names no font, where Qt named its painter's font
// with an empty family and a negative size (the drawing holds no text).
#include "svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace velto {

namespace {

constexpr int kSignificantDigits = 6;
// How far past a stroke's half width its bounds reach (Qt's display list's margin).
constexpr double kBoundsMargin = 2.0;
// Points closer than this on both axes are the same point (Qt's fuzzy comparison).
constexpr double kSamePoint = 1e-12;

// The decimal digits of a positive finite value rounded to digits significant ones, and the
// exponent of the first: value ≈ 0.d1d2d3... × 10^(exponent + 1).
struct Decimal {
    char digits[24] = {};
    int count = 0;
    int exponent = 0;
};

Decimal Digits(double value, int digits) {
    // printf's correctly rounded %e (the browser's C++ library has no floating-point
    // to_chars); whatever decimal separator the locale puts in is skipped.
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    const char* const end = text + std::clamp(length, 0, static_cast<int>(sizeof text) - 1);
    Decimal decimal;
    const char* at = text;
    for (; at != end && *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9') decimal.digits[decimal.count++] = *at;
    }
    if (at != end) std::from_chars(at + (at[1] == '+' ? 2 : 1), end, decimal.exponent);
    return decimal;
}

// True when value is exactly the decimal digits × 10^(exponent - count + 1).
bool IsExactly(double value, const Decimal& decimal) {
    std::int64_t mantissa = 0;
    for (int i = 0; i < decimal.count; ++i) mantissa = mantissa * 10 + (decimal.digits[i] - '0');
    int scale = decimal.exponent - decimal.count + 1;
    if (scale >= 0) {
        double whole = static_cast<double>(mantissa);
        for (; scale > 0; --scale) whole *= 10;
        return whole == value;
    }
    // mantissa / 10^k = (mantissa / 5^k) / 2^k: a double only when 5^k divides the mantissa.
    for (; scale < 0; ++scale) {
        if (mantissa % 5 != 0) return false;
        mantissa /= 5;
        value *= 2;  // exact: a power of two
    }
    return static_cast<double>(mantissa) == value;
}

// value (positive, finite) to kSignificantDigits digits, a tie away from zero (as Qt rounds;
// the standard library rounds a tie to even).
Decimal Rounded(double value) {
    Decimal decimal = Digits(value, kSignificantDigits);
    const Decimal finer = Digits(value, kSignificantDigits + 1);
    if (finer.digits[kSignificantDigits] != '5' || !IsExactly(value, finer)) return decimal;
    // A tie: the first kSignificantDigits digits of the finer one, one up in the last place.
    decimal = finer;
    decimal.count = kSignificantDigits;
    int i = kSignificantDigits - 1;
    for (; i >= 0 && decimal.digits[i] == '9'; --i) decimal.digits[i] = '0';
    if (i >= 0) {
        ++decimal.digits[i];
    } else {
        decimal.digits[0] = '1';
        ++decimal.exponent;
    }
    return decimal;
}

std::string ColourText(COLORREF color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(GetRValue(color)),
                  static_cast<unsigned>(GetGValue(color)), static_cast<unsigned>(GetBValue(color)));
    return text;
}

// The length of the well-formed UTF-8 sequence at the start of text, 0 if there is none.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// Text for an element's content: the XML's own characters escaped, and each byte that is no
// part of a well-formed UTF-8 sequence a U+FFFD, as Qt read such text.
void AppendText(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            text.remove_prefix(1);
            continue;
        }
        if (length > 1) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const char c = text.front();
        text.remove_prefix(1);
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
                break;
        }
    }
}

}  // namespace

std::string SvgWriter::Number(double value) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const Decimal decimal = Rounded(std::fabs(value));
    int count = decimal.count;
    while (count > 1 && decimal.digits[count - 1] == '0') --count;
    std::string text = value < 0 ? "-" : "";
    const int exponent = decimal.exponent;
    if (exponent < -4 || exponent >= kSignificantDigits) {
        text += decimal.digits[0];
        if (count > 1) {
            text += '.';
            text.append(decimal.digits + 1, static_cast<std::size_t>(count - 1));
        }
        char power[16];
        std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + power;
    }
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(decimal.digits, static_cast<std::size_t>(count));
        return text;
    }
    const int whole = exponent + 1;
    if (count <= whole) {
        text.append(decimal.digits, static_cast<std::size_t>(count));
        text.append(static_cast<std::size_t>(whole - count), '0');
        return text;
    }
    text.append(decimal.digits, static_cast<std::size_t>(whole));
    text += '.';
    text.append(decimal.digits + whole, static_cast<std::size_t>(count - whole));
    return text;
}

SvgWriter::SvgWriter(int width, int height, int /*dpi*/, std::string_view title)
    : m_width(width), m_height(height) {
    std::string& out = m_body;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg";
    out += " width=\"" + Number(width) + "\" height=\"" + Number(height) + "\"\n";
    out += " viewBox=\"0 0 " + Number(width) + ' ' + Number(height) + "\"\n";
    out +=
        " xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        " version=\"1.2\" baseProfile=\"tiny\">\n";
    if (!title.empty()) {
        out += "<title>";
        AppendText(out, title);
        out += "</title>\n";
    }
    out += "<defs>\n</defs>\n";
    out +=
        "<g fill=\"none\" stroke=\"black\" stroke-width=\"1\" fill-rule=\"evenodd\" "
        "stroke-linecap=\"square\" stroke-linejoin=\"bevel\" >\n\n";
}

void SvgWriter::Group(const COLORREF* fill, const Pen* pen) {
    std::string& out = m_body;
    if (m_grouped) out += "</g>\n\n";
    m_grouped = true;
    out += "<g ";
    if (fill != nullptr) {
        out += "fill=\"" + ColourText(*fill) + "\" fill-opacity=\"1\" ";
    } else {
        out += "fill=\"none\" ";
    }
    if (pen != nullptr) {
        out += "stroke=\"" + ColourText(pen->color) + "\" stroke-opacity=\"1\" stroke-width=\"" +
               Number(pen->width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" ";
    } else {
        out += "stroke=\"none\" ";
    }
    out += "transform=\"matrix(1,0,0,1,0,0)\">\n";
}

void SvgWriter::Background(COLORREF color) {
    if (m_finished) return;
    Group(&color, nullptr);
    m_body += "<rect x=\"0\" y=\"0\" width=\"" + Number(m_width) + "\" height=\"" +
              Number(m_height) + "\"/>\n";
}

void SvgWriter::UsePen(const Pen& pen) {
    if (m_havePen && m_pen == pen) return;
    m_pen = pen;
    m_havePen = true;
    Group(nullptr, &m_pen);
}

void SvgWriter::Circle(SvgPoint centre, const Pen& pen) {
    // A square pen wide about the point, its corner first: its centre as Qt worked it out.
    const double half = pen.width / 2;
    const double cx = (centre.x - half) + half;
    const double cy = (centre.y - half) + half;
    Group(&pen.color, nullptr);
    m_body += "<circle cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" r=\"" +
              Number(pen.width / 2) + "\"/>\n";
    // The painter's own state back.
    Group(nullptr, &m_pen);
}

bool SvgWriter::OffPage(SvgPoint a, SvgPoint b, double width) const {
    // The stroke's bounds in whole pixels, worked out as Qt's rectangles work them out.
    const double reach = width / 2 + kBoundsMargin;
    double x = a.x;
    double y = a.y;
    double w = b.x - a.x;
    double h = b.y - a.y;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    x -= reach;
    y -= reach;
    w = w + reach + reach;
    h = h + reach + reach;
    const double left = std::floor(x);
    const double right = std::ceil(x + w);
    const double top = std::floor(y);
    const double bottom = std::ceil(y + h);
    return !(left < m_width && right > 0 && top < m_height && bottom > 0);
}

void SvgWriter::Line(SvgPoint from, SvgPoint to, double width, COLORREF color) {
    if (m_finished || OffPage(from, to, width)) return;
    UsePen(Pen{width, color});
    if (std::fabs(from.x - to.x) <= kSamePoint && std::fabs(from.y - to.y) <= kSamePoint) {
        Circle(from, m_pen);
        return;
    }
    m_body += "<polyline fill=\"none\" vector-effect=\"none\" points=\"" + Number(from.x) + ',' +
              Number(from.y) + ' ' + Number(to.x) + ',' + Number(to.y) + " \" />\n";
}

void SvgWriter::Dot(SvgPoint centre, double width, COLORREF color) {
    if (m_finished || OffPage(centre, centre, width)) return;
    UsePen(Pen{width, color});
    Circle(centre, m_pen);
}

const std::string& SvgWriter::Finish() {
    if (!m_finished) {
        m_finished = true;
        if (m_grouped) m_body += "</g>\n";
        m_body += "</g>\n</svg>\n";
    }
    return m_body;
}

}  // namespace velto
