// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Device: what a device context draws on.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include "gdi/pen_object.h"
#include "win_types.h"

namespace velto::qt {

class DeviceContext;

/// The far side of a device context. The context keeps the state and the mapping and tells
/// its device of every change that took effect and of every drawing operation; points are
/// in logical units, and the device maps them through the context when it strokes.
class Device {
public:
    virtual ~Device() = default;

    /// The mapping mode became mode.
    virtual void mapModeChanged(int /*mode*/) {}
    /// Logical (0, 0) now lies at device pixel origin.
    virtual void viewportOriginChanged(QPoint /*origin*/) {}
    /// pen is now selected.
    virtual void penSelected(const PenObject& /*pen*/) {}
    /// The current position moved to a logical point without drawing.
    virtual void movedTo(QPoint /*to*/) {}
    /// A line in the selected pen from one logical point to another (possibly the same).
    virtual void line(const DeviceContext& dc, QPoint from, QPoint to) = 0;
    /// An icon with its top-left at a logical point; false if the handle is no icon.
    virtual bool icon(const DeviceContext& dc, QPoint topLeft, HICON icon) = 0;
    /// A rectangle of device pixels filled with a colour.
    virtual void fill(const QRect& deviceRect, QColor color) = 0;
    /// Text laid out in and clipped to a rectangle of device pixels; a device without text
    /// (a document) leaves it out.
    virtual void text(const QRect& /*deviceRect*/, const QString& /*text*/) {}
};

}  // namespace velto::qt
