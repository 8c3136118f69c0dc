// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// PictureContext: a device context that no window shows (an image, an SVG document), as a GDI
// memory DC that keeps the drawing state (pen, current position) and maps MM_LOMETRIC at the
// picture's own logical DPI and device pixel ratio. GDI's MM_LOMETRIC maps by the device's
// LOGPIXELSX, so the mapping is set as MM_ANISOTROPIC with the extents of 254 logical units
// per logicalDpi device pixels, y up.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit.h"

namespace velto::win32 {

/// The far side of an HDC that CreateImageContext or CreateDocumentContext made.
class PictureContext {
public:
    PictureContext(const PictureContext&) = delete;
    PictureContext& operator=(const PictureContext&) = delete;
    /// Deletes the memory DC; the pen selected into it stays the framework's.
    virtual ~PictureContext();

    /// Takes ownership of context and returns its handle.
    static HDC Keep(std::unique_ptr<PictureContext> context);
    /// The picture context behind hDC, or null for any other handle.
    static PictureContext* Find(HDC hDC);
    /// Deletes the picture context behind hDC; false for any other handle.
    static bool Delete(HDC hDC);

    HDC Handle() const { return m_hDC; }
    /// MM_TEXT or MM_LOMETRIC at the picture's mapping; the previous mode, 0 for others.
    int SetMapMode(int mode);
    /// Logical (0, 0) at device pixel (x, y); the previous origin into previous (may be null).
    bool SetViewportOrg(int x, int y, toolkit::Point* previous);
    /// A line in the selected pen from the current position, which moves to (x, y).
    virtual bool LineTo(int x, int y) = 0;

protected:
    /// A memory DC, in MM_TEXT with origin and current position at (0, 0) and the stock pen,
    /// each device pixel devicePixelRatio physical pixels.
    PictureContext(double devicePixelRatio, int logicalDpi);
    /// A logical point's device pixel under the mapping now, unrounded.
    void ToDevice(int x, int y, double& deviceX, double& deviceY) const;
    /// The selected pen's width in device pixels: one pixel at least, so 1 for width 0.
    double PenWidth() const;
    /// The selected pen's colour.
    COLORREF PenColor() const;
    /// The mapping's device pixels per logical unit.
    double Scale() const;

public:
    /// The device pixels per inch that MM_LOMETRIC maps 254 logical units to.
    int LogicalDpi() const { return m_logicalDpi; }

private:
    void ApplyMapping();

    HDC m_hDC = nullptr;
    double m_ratio;
    int m_logicalDpi;
    int m_mode = MM_TEXT;
    toolkit::Point m_origin{};
};

}  // namespace velto::win32
