// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CDC: a device context. Keeps the drawing state (pen, current position, mapping) and
// strokes on its device: a window being painted, an image, an SVG document or a recording.
#pragma once

#include "platform/point.h"
#include "platform/rect.h"
#include "win_defs.h"

class CPen;
namespace velto {
class PictureDevice;
}

/// A device context. Logical coordinates map to device pixels by the mapping mode: MM_TEXT
/// is one pixel per unit, y down; MM_LOMETRIC is 0.1 mm per unit (logical DPI / 254 pixels),
/// y up; both measured from the viewport origin. A zero-length line with a pen wider than a
/// pixel draws a round dot as wide as the pen.
class CDC {
public:
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    /// The device-context handle, or null. A picture's context without a toolkit context (a
    /// recording) has a handle of the framework's own, which only FromHandle knows.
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

protected:
    CDC() = default;
    /// For subclasses: the context is the toolkit's hDC (from BeginPaint), null for none.
    void AttachHandle(HDC hDC);
    /// For subclasses: the context draws on device, which outlives this object.
    void AttachDevice(velto::PictureDevice* device);

private:
    void Register();

    // The state of a picture's context; a toolkit context keeps its own.
    velto::PictureDevice* m_pDevice = nullptr;
    int m_nMapMode = MM_TEXT;
    CPoint m_ptOrigin;
    CPoint m_ptPosition;
    HPEN m_hPen = nullptr;  // null: the stock pen
};
