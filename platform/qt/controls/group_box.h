// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// GroupBox: the "Button" control with BS_GROUPBOX.
#pragma once

#include <QWidget>

#include "paint/covering_control.h"

namespace velto::qt {

/// An etched frame with an optional title. Its inside is left alone, so whatever the
/// dialog paints there shows through, and clicks fall through to the dialog.
class GroupBox : public QWidget, public CoveringControl {
public:
    GroupBox(const QString& title, QWidget* parent);
    const QString& title() const { return m_title; }
    /// The area inside the frame's lines, in the parent's coordinates.
    QRect inside() const;

    QWidget& coveringWidget() override { return *this; }
    /// Its frame's lines and title: where a pixel is a whole device pixel, they hide what
    /// lies beneath; under a scaling its lines are strokes, not whole pixels, and the
    /// toolkit repaints around them.
    Cover cover(qreal ratio) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// What the box paints, which hides what lies beneath: its lines and its title, in the
    /// parent's coordinates. Exact where a pixel is a whole device pixel; under a scaling
    /// the lines are strokes, which may reach into the pixels beside them.
    QRegion opaqueArea() const;
    /// The frame's lines and title grown by one pixel on every side: all the box may paint
    /// over, at any scaling.
    QRegion paintedArea() const;
    /// The outer line of the frame, in the box's coordinates.
    QRect frame() const;
    /// The title's background, in the box's coordinates; empty without a title.
    QRect titleRect() const;

    QString m_title;
};

}  // namespace velto::qt
