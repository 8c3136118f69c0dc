// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// EtchedFrame: the floor's group box, an etched rectangle with nothing painted inside.
#pragma once

#include <QWidget>

/// Two one-pixel rectangles, Mid and Light, a pixel apart, their top through the middle of a
/// line of the font; the inside shows whatever the dialog paints there.
class EtchedFrame : public QWidget {
public:
    /// A frame on parent; place it with setGeometry.
    explicit EtchedFrame(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
