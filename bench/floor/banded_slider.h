// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// BandedSlider: the floor's slider, painted as velto's trackbar paints it.
#pragma once

#include <QSlider>

/// A slider that paints the style's slider in bands of rows, so that a tall groove is never
/// one fill large enough for Qt's raster engine to hand to its thread pool: the same painting
/// as velto's trackbar, so that neither program wakes the pool when Angle moves.
class BandedSlider : public QSlider {
public:
    /// A slider of the given orientation on parent.
    BandedSlider(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
