// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DeviceContext: the object behind an HDC.
#pragma once

#include <QPoint>
#include <QPointF>

#include "gdi/device.h"
#include "gdi/pen_object.h"
#include "win_types.h"

namespace velto::qt {

/// The framework's drawing state for one HDC: the selected pen, the current position, the
/// mapping mode, the viewport origin and the logical DPI, over a device that strokes,
/// records or discards. Handles come from a HandleTable, so a context made for each paint
/// allocates nothing once the table has grown.
class DeviceContext {
public:
    /// A context drawing on device (which must outlive it) with MM_LOMETRIC at logicalDpi.
    DeviceContext(Device& device, int logicalDpi);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    /// This context's handle.
    HDC handle() const { return m_handle; }
    /// The live context of a handle, or null.
    static DeviceContext* fromHandle(HDC hDC);

    /// Sets MM_TEXT or MM_LOMETRIC and returns the previous mode; 0 (and no change) for others.
    int setMapMode(int mode);
    /// Puts logical (0, 0) at device pixel origin; returns the previous origin.
    QPoint setViewportOrigin(QPoint origin);
    /// Selects a live or stock pen and returns the handle it replaces; null (and no change)
    /// for a null or unknown handle.
    HPEN selectPen(HPEN pen);
    /// Moves the current position; returns the previous one.
    QPoint moveTo(QPoint to);
    /// Draws a line from the current position, which then moves to the end.
    void lineTo(QPoint to);
    /// Draws an icon with its top-left at a logical point; false for an unknown icon.
    bool drawIcon(QPoint topLeft, HICON icon);
    /// Fills device pixels with a colour.
    void fill(const QRect& deviceRect, QColor color);
    /// Draws text in a rectangle whose corners are logical points (under MM_TEXT, device
    /// pixels from the viewport origin).
    void drawText(QPoint topLeft, QPoint bottomRight, const QString& text);

    int mapMode() const { return m_mapMode; }
    int logicalDpi() const { return m_logicalDpi; }
    /// What the context draws on.
    const Device& device() const { return m_device; }
    /// The attributes of the selected pen, copied when it was selected.
    const PenObject& pen() const { return m_pen; }

    /// Device pixels per logical unit in the current mode.
    double scale() const;
    /// A logical point in device pixels, unrounded: x right, y down from the device's
    /// top-left corner.
    QPointF toDevice(QPoint logical) const;
    /// The selected pen's width in device pixels: at least one.
    double penWidthInPixels() const;

private:
    Device& m_device;
    int m_logicalDpi;
    int m_mapMode;
    QPoint m_origin;
    QPoint m_position;
    HPEN m_penHandle;
    PenObject m_pen;
    HDC m_handle;
};

/// A context that draws nothing, at logicalDpi (the paint context of WM_PAINT sent by hand);
/// released with ReleaseDiscardingDC.
HDC CreateDiscardingDC(int logicalDpi);
void ReleaseDiscardingDC(HDC hDC);
/// The logical DPI that MM_LOMETRIC maps by on screen.
int ScreenLogicalDpi();

}  // namespace velto::qt
