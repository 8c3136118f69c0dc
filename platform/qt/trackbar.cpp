// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/trackbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

#include "platform/qt/common_window_proc.h"
#include "platform/qt/window_object.h"

namespace velto::qt {

namespace {

// Qt's raster engine hands an image fill of 96 spans or more to its thread pool and waits for
// it; the style's groove of a tall vertical trackbar is such a fill, so painting it in bands of
// fewer rows keeps the work on this thread without waking the pool on every move.
constexpr int kBandRows = 64;

}  // namespace

Trackbar::Trackbar(DWORD style, QWidget* parent)
    : QSlider((style & TBS_VERT) != 0 ? Qt::Vertical : Qt::Horizontal, parent),
      m_autoTicks((style & TBS_AUTOTICKS) != 0) {
    // Windows draws a vertical trackbar's minimum at the top.
    setInvertedAppearance(orientation() == Qt::Vertical);
    if ((style & TBS_NOTICKS) != 0) {
        setTickPosition(NoTicks);
    } else if ((style & TBS_BOTH) != 0) {
        setTickPosition(TicksBothSides);
    } else if ((style & TBS_TOP) != 0) {
        setTickPosition(TicksAbove);  // TBS_LEFT on a vertical one: the same bit
    } else {
        setTickPosition(TicksBelow);
    }
    setSingleStep(1);
    setBounds(0, 100);
    setValue(0);
}

Trackbar::~Trackbar() {
    releaseWindowObject();
}

void Trackbar::setBounds(int minimum, int maximum) {
    setRange(minimum, maximum);  // re-clamps the position; an unchanged range does nothing
    const int span = this->maximum() - this->minimum();
    setPageStep(std::max(1, span / 5));
    // Without TBS_AUTOTICKS the trackbar control marks only the two ends.
    const int interval = m_autoTicks ? 1 : std::max(1, span);
    if (interval != tickInterval()) setTickInterval(interval);  // it repaints even unchanged
}

LRESULT Trackbar::trackbarProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TBM_GETPOS:
            return value();
        case TBM_GETRANGEMIN:
            return minimum();
        case TBM_GETRANGEMAX:
            return maximum();
        case TBM_SETPOS:
            setValue(static_cast<int>(lParam));  // clamped; an unchanged value repaints nothing
            return 0;
        case TBM_SETRANGEMIN:
            setBounds(static_cast<int>(lParam), std::max(maximum(), static_cast<int>(lParam)));
            return 0;
        case TBM_SETRANGEMAX:
            setBounds(std::min(minimum(), static_cast<int>(lParam)), static_cast<int>(lParam));
            return 0;
        default:
            if (WindowObject* window = windowObject()) {
                return CommonWindowProc(*window, message, wParam, lParam);
            }
            return 0;
    }
}

void Trackbar::paintEvent(QPaintEvent* event) {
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

void Trackbar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            setValue(value() + singleStep());
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            setValue(value() - singleStep());
            break;
        case Qt::Key_PageDown:
            setValue(value() + pageStep());
            break;
        case Qt::Key_PageUp:
            setValue(value() - pageStep());
            break;
        case Qt::Key_Home:
            setValue(minimum());
            break;
        case Qt::Key_End:
            setValue(maximum());
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

}  // namespace velto::qt
