// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/floor/etched_frame.h"

#include <QPainter>

// Paints an etched outline, leaving the inside unfilled, and lets mouse events pass to what lies
// beneath.
EtchedFrame::EtchedFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtchedFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // drawRect reaches one pixel past a rectangle's width and height: 100 pixels wide, Mid spans
    // columns 0 to 98, Light 1 to 99.
    const QRect frame = rect().adjusted(0, fontMetrics().height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
}
