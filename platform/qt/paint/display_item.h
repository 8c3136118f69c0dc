// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DisplayItem: one drawing operation of a window paint, in device pixels.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include "win_types.h"

namespace velto::qt {

/// One recorded drawing operation, in the device pixels of the window (before any device
/// pixel ratio): what a device context was asked to draw, mapped and ready to replay.
struct DisplayItem {
    enum class Kind : unsigned char { Fill, Line, Dot, Icon, Text };

    Kind kind = Kind::Fill;
    /// Fill: the fill colour; Line, Dot: the pen's colour; Text: the text's (0x00BBGGRR).
    COLORREF color = 0;
    /// Line, Dot: the pen's width in device pixels (at least one).
    double width = 0;
    /// Line: from a to b through pixel centres; Dot: its centre in a; Fill: the rectangle from
    /// a to b (exclusive); Icon: its top-left corner in a and its bottom-right in b; Text: the
    /// rectangle it is laid out in and clipped to, from a to b.
    QPointF a;
    QPointF b;
    /// Icon: the icon's handle.
    HICON icon = nullptr;
    /// Text: the top-left of its first character (a line's, or a word's within its line).
    QPointF origin;
    /// Text: one line, or a word of one, drawn in the list's font.
    QString text;
    /// Text: laid out by text cells, as it was measured when recorded; else whole.
    bool byCells = false;
    /// The device pixels the item may touch: its geometry grown by half the pen width and
    /// the antialiasing fringe. Derived from the rest, so not compared.
    QRect bounds;

    bool sameDrawing(const DisplayItem& other) const {
        return kind == other.kind && color == other.color && width == other.width && a == other.a &&
               b == other.b && icon == other.icon &&
               (kind != Kind::Text || (origin == other.origin && text == other.text));
    }
};

}  // namespace velto::qt
