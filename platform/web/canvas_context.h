// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CanvasContext: the device context of a window's paint on the web port. It keeps the state
// the boundary's drawing calls change (mapping, origin, current position) and collects what
// they draw as strokes in client pixels, which EndPaint hands to the page's canvas at once.
#pragma once

#include <string>
#include <vector>

#include "win_types.h"

namespace velto::web {

/// Text a paint put in a rectangle of client pixels.
struct CanvasText {
    toolkit::Rect rect;
    std::string text;
    bool operator==(const CanvasText& o) const {
        return rect.left == o.rect.left && rect.top == o.rect.top && rect.right == o.rect.right &&
               rect.bottom == o.rect.bottom && text == o.text;
    }
};

/// A pen as the canvas strokes it.
struct CanvasPen {
    int width = 0;  ///< logical units; 0: one device pixel
    COLORREF color = 0;
};

class CanvasContext {
public:
    /// A context of window (the port's number); drawsNowhere for a WM_PAINT sent by hand.
    CanvasContext(int window, bool drawsNowhere) : m_window(window), m_nowhere(drawsNowhere) {}
    /// A picture's context (window 0), MM_LOMETRIC at logicalDpi device pixels an inch.
    explicit CanvasContext(int logicalDpi) : m_window(0), m_nowhere(false), m_dpi(logicalDpi) {}

    int Window() const { return m_window; }
    bool DrawsNowhere() const { return m_nowhere; }
    /// Sets MM_TEXT or MM_LOMETRIC; the previous mode.
    int SetMapMode(int mode);
    /// Puts logical (0, 0) at client pixel origin; the previous origin.
    toolkit::Point SetOrigin(toolkit::Point origin);
    /// Moves the current position (logical units); the previous one.
    toolkit::Point MoveTo(toolkit::Point to);
    /// A line in pen from the current position to a logical point, which becomes current.
    void LineTo(toolkit::Point to, const CanvasPen& pen);
    /// What was drawn: six floats a stroke (x0, y0, x1, y1 and width in client pixels, colour
    /// as 0xRRGGBB).
    const std::vector<float>& Strokes() const { return m_strokes; }
    /// Text in a rectangle of logical units under MM_TEXT (device pixels from the origin).
    void Text(const toolkit::Rect& rect, const char* text);
    /// The texts drawn, in client pixels.
    const std::vector<CanvasText>& Texts() const { return m_texts; }
    /// The device pixels per inch MM_LOMETRIC maps 254 logical units to.
    int LogicalDpi() const { return m_dpi; }

private:
    double Scale() const;
    int m_window;
    bool m_nowhere;
    int m_dpi = 96;
    int m_mapMode = 1;  // MM_TEXT
    toolkit::Point m_origin;
    toolkit::Point m_position;
    std::vector<float> m_strokes;
    std::vector<CanvasText> m_texts;
};

/// The part of area that differs between two paints' strokes (as Strokes() gives them): the
/// bounds of every stroke that changed, before and after, with its width and a pixel of
/// antialiasing, within area; area itself when the lists differ in length, empty when none
/// changed.
toolkit::Rect ChangedArea(const std::vector<float>& before, const std::vector<float>& after,
                          const toolkit::Rect& area);

}  // namespace velto::web
