// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "controls/trackbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cstdio>

#include "controls/value_tip.h"
#include "window/common_window_proc.h"
#include "window/window_object.h"

namespace velto::qt {

namespace {

// Qt's raster engine hands an image fill of 96 spans or more to its thread pool and waits for
// it; the style's groove of a tall vertical trackbar is such a fill, so painting it in bands of
// fewer rows keeps the work on this thread without waking the pool on every move.
constexpr int kBandRows = 64;
// How far past the thumb's rectangle a style may draw for it: Fusion draws within it (the
// strip test passes with no reach at all); another style may add a shadow or a focus frame.
constexpr int kThumbReach = 3;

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
    if ((style & TBS_TOOLTIPS) != 0) {
        m_tip = std::make_unique<ValueTip>(*this);
        // While the thumb is held, as the Windows trackbar shows its tip; a position the program
        // sets shows none.
        connect(this, &QSlider::sliderPressed, this, [this] { showTip(false); });
        connect(this, &QSlider::valueChanged, this, [this] {
            if (isSliderDown()) showTip(false);
        });
        connect(this, &QSlider::sliderReleased, this, [this] { m_tip->hide(); });
    }
}

Trackbar::~Trackbar() {
    m_tip.reset();
    releaseWindowObject();
}

QString Trackbar::tipText() {
    toolkit::TipDisplayInfo info;
    std::snprintf(info.szText, sizeof info.szText, "%d", value());
    if (WindowObject* window = windowObject(); window != nullptr && window->parent() != nullptr) {
        info.hdr = {window->handle(), static_cast<UINT_PTR>(window->id()), TTN_GETDISPINFOA};
        window->parent()->send(WM_NOTIFY, static_cast<WPARAM>(window->id()),
                               reinterpret_cast<LPARAM>(&info));
    }
    return QString::fromUtf8(info.lpszText != nullptr ? info.lpszText : info.szText);
}

QRect Trackbar::thumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void Trackbar::showTip(bool forAWhile) {
    const QString text = tipText();
    if (forAWhile) {
        m_tip->showTextForAWhile(text, thumbRect());
    } else {
        m_tip->showText(text, thumbRect());
    }
}

void Trackbar::focusOutEvent(QFocusEvent* event) {
    if (m_tip != nullptr && !isSliderDown()) m_tip->hide();
    QSlider::focusOutEvent(event);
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

void Trackbar::sliderChange(SliderChange change) {
    if (change != SliderValueChange || m_shownThumb.isNull()) {
        QSlider::sliderChange(change);
        m_shownThumb = QRect();
        return;
    }
    // Of the slider, only the thumb and the groove up to it (which the style fills) follow the
    // position: the strip across the slider from the thumb's last place to its new one is
    // repainted, and nothing while the thumb stays on the same pixels.
    const QRect thumb = thumbRect();
    if (thumb == m_shownThumb) return;
    const QRect moved = thumb | m_shownThumb;
    const QRect strip =
        orientation() == Qt::Vertical
            ? QRect(0, moved.top() - kThumbReach, width(), moved.height() + 2 * kThumbReach)
            : QRect(moved.left() - kThumbReach, 0, moved.width() + 2 * kThumbReach, height());
    m_shownThumb = thumb;
    // A move the dialog's tick makes is painted with the tick's frame.
    repaintStrip(strip);
}

Cover Trackbar::cover(qreal /*ratio*/) const {
    return {QRegion(geometry()), QRegion()};
}

bool Trackbar::putsStrip(const QRect& strip) const {
    return strip.width() == width();
}

void Trackbar::paintStrip(QPainter& painter, const QRegion& region) {
    painter.setPen(palette().color(foregroundRole()));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    painter.setLayoutDirection(layoutDirection());
    paintSlider(painter, region);
}

void Trackbar::paintEvent(QPaintEvent* event) {
    m_shownThumb = thumbRect();
    QPainter painter(this);
    paintSlider(painter, event->region());
}

void Trackbar::paintSlider(QPainter& painter, const QRegion& region) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks) option.subControls |= QStyle::SC_SliderTickmarks;
    const QRect area = region.boundingRect();
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        const QRect band(area.left(), top, area.width(),
                         std::min(kBandRows, area.bottom() + 1 - top));
        painter.setClipRegion(region.intersected(band));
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
    if (m_tip != nullptr) showTip(true);
}

}  // namespace velto::qt
