// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CDC: a device context: a window being painted, an image or an SVG document, each a context
// of the toolkit, which keeps its drawing state (pen, current position, mapping) and strokes.
#pragma once

#include "platform/point.h"
#include "platform/rect.h"
#include "win_defs.h"

class CPen;

/// A device context. Logical coordinates map to device pixels by the mapping mode: MM_TEXT
/// is one pixel per unit, y down; MM_LOMETRIC is 0.1 mm per unit (logical DPI / 254 pixels),
/// y up; both measured from the viewport origin. A zero-length line with a pen wider than a
/// pixel draws a round dot as wide as the pen.
class CDC {
public:
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    /// The toolkit's device-context handle, or null.
    HDC m_hDC = nullptr;
    /// The handle, or null.
    HDC GetSafeHdc() const { return m_hDC; }
    /// The CDC of a handle: the object that made it, else one that stands for a live context
    /// of the toolkit; null for others.
    static CDC* FromHandle(HDC hDC);

    /// Sets the mapping mode (MM_TEXT, MM_LOMETRIC); returns the previous one, 0 if unknown.
    int SetMapMode(int nMapMode);
    /// Puts logical (0, 0) at device point (x, y); returns the previous origin.
    CPoint SetViewportOrg(int x, int y);
    /// Makes (x, y), in logical units, the current position; returns the previous one.
    CPoint MoveTo(int x, int y);
    /// Draws a line in the selected pen from the current position to (x, y), which becomes
    /// the current position.
    BOOL LineTo(int x, int y);
    /// Selects a pen; returns the pen it replaces. A null pen or null handle is skipped
    /// (nothing changes, null returned).
    CPen* SelectObject(CPen* pPen);
    /// Draws an icon at its standard size with its top-left at device pixel (x, y) under
    /// MM_TEXT; other modes map (x, y) as logical units.
    BOOL DrawIcon(int x, int y, HICON hIcon);
    /// Draws text (UTF-8) in a rectangle under MM_TEXT, as Windows' DrawText does with
    /// DT_LEFT | DT_TOP | DT_NOPREFIX: lines broken at '\n', clipped to the rectangle, in the
    /// window's font and text colour on no background.
    BOOL DrawText(const char* lpszString, const RECT& rect);

protected:
    CDC() = default;
    /// For subclasses: the context is the toolkit's hDC (from BeginPaint, or a picture's),
    /// null for none.
    void AttachHandle(HDC hDC);

private:
    void Register();
};
