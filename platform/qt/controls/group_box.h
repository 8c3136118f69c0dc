// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// GroupBox: the "Button" control with BS_GROUPBOX.
#pragma once

#include <QWidget>

namespace velto::qt {

/// An etched frame with an optional title. Its inside is left alone, so whatever the
/// dialog paints there shows through, and clicks fall through to the dialog.
class GroupBox : public QWidget {
public:
    GroupBox(const QString& title, QWidget* parent);
    const QString& title() const { return m_title; }
    /// The area inside the frame's lines, in the parent's coordinates.
    QRect inside() const;
    /// What the box paints, which hides what lies beneath: its lines and its title, in the
    /// parent's coordinates. Exact where a pixel is a whole device pixel; under a scaling
    /// the lines are strokes, which may reach into the pixels beside them.
    QRegion opaqueArea() const;
    /// The frame's lines and title grown by one pixel on every side: all the box may paint
    /// over, at any scaling.
    QRegion paintedArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The outer line of the frame, in the box's coordinates.
    QRect frame() const;
    /// The title's background, in the box's coordinates; empty without a title.
    QRect titleRect() const;

    QString m_title;
};

}  // namespace velto::qt
