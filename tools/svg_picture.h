#pragma once

#include <string>
#include <vector>

#include "platform/recording_dc.h"

/// The page an SVG picture is drawn on.
struct SvgPage {
    int width = 0;   ///< Device pixels.
    int height = 0;  ///< Device pixels.
    COLORREF background = RGB(255, 255, 255);
    int logicalDpi = 96;    ///< MM_LOMETRIC maps logicalDpi / 254 pixels to a logical unit.
    DcRecord initialPen{};  ///< The pen the device held before the first record.
};

/// An SVG image of recorded drawing, stroked as the device context strokes it: points mapped
/// to device pixels by the mapping mode (MM_TEXT one pixel per unit, y down; MM_LOMETRIC
/// logicalDpi / 254 pixels per unit, y up; both from the viewport origin), lines through the
/// pixels' centres with round caps and joins, the pen's width in pixels but at least one; a
/// zero-length line with a pen wider than a pixel is a dot as wide as the pen.
std::string svgFromRecords(const std::vector<DcRecord>& records, const SvgPage& page);
