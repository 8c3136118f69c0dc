// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/floor/banded_slider.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

namespace {

// Qt's raster engine hands an image fill of 96 spans or more to its thread pool.
constexpr int kBandRows = 64;

}  // namespace

BandedSlider::BandedSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent) {}

void BandedSlider::paintEvent(QPaintEvent* event) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks) option.subControls |= QStyle::SC_SliderTickmarks;
    QPainter painter(this);
    const QRect area = event->rect();
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        const QRect band(area.left(), top, area.width(),
                         std::min(kBandRows, area.bottom() + 1 - top));
        painter.setClipRegion(event->region().intersected(band));
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    }
}
