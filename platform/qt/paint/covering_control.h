// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CoveringControl: a control lying over a window whose surface paints the window's own pixels.
#pragma once

#include <QRect>
#include <QRegion>

class QPainter;
class QWidget;

namespace velto::qt {

class WindowSurface;

/// What a control covers of its window's own pixels, in the window's client coordinates.
struct Cover {
    QRegion repainted;  ///< where the toolkit paints the control over them: it repaints there
    QRegion hidden;     ///< where the control's pixels hide them wholly: nothing shows them
};

/// A control over a window with a WindowSurface, attached to that surface
/// (WindowSurface::attach): it tells the surface what it covers, and may paint a strip of
/// itself into an image of the window's pixels, which the surface puts on the window with the
/// frame of the tick that moved it. The surface knows its controls only by this.
class CoveringControl {
public:
    CoveringControl() = default;
    CoveringControl(const CoveringControl&) = delete;
    CoveringControl& operator=(const CoveringControl&) = delete;

    /// The control's widget, a child of its window's.
    virtual QWidget& coveringWidget() = 0;
    /// What the control covers at its window's device pixel ratio.
    virtual Cover cover(qreal ratio) const = 0;
    /// Whether strip (its own coordinates, within it) may be painted by paintStrip and put
    /// with its window's frame; none may, unless the control says so.
    virtual bool putsStrip(const QRect& strip) const;
    /// Paints region (its own coordinates) with painter, which is set up on an image of the
    /// control's size holding its window's pixels beneath it: what the control's own paint
    /// event paints there.
    virtual void paintStrip(QPainter& painter, const QRegion& region);

protected:
    ~CoveringControl();
    /// Repaints strip (its own coordinates): with its window's frame while a tick of the
    /// window's timer is being handled, else at the toolkit's next repaint.
    void repaintStrip(const QRect& strip);

private:
    friend class WindowSurface;
    WindowSurface* m_surface = nullptr;  ///< the surface it is attached to, or null
};

}  // namespace velto::qt
