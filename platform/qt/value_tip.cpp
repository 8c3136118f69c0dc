// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/value_tip.h"

#include <QScreen>
#include <QSlider>
#include <algorithm>

namespace velto::qt {

namespace {

// Pixels between the tip and the thumb.
constexpr int kGap = 2;

}  // namespace

ValueTip::ValueTip(QSlider& slider)
    : QLabel(&slider, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      slider_(slider) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(1);
    setFont(slider.font());
    setAlignment(Qt::AlignCenter);
    linger_.setSingleShot(true);
    linger_.setInterval(kLingerMs);
    connect(&linger_, &QTimer::timeout, this, &QWidget::hide);
}

void ValueTip::showText(const QString& text, const QRect& thumb) {
    linger_.stop();
    setText(text);
    adjustSize();
    place(thumb);
    show();
    raise();
}

void ValueTip::showTextForAWhile(const QString& text, const QRect& thumb) {
    showText(text, thumb);
    linger_.start();
}

void ValueTip::place(const QRect& thumb) {
    // Level with the thumb, clear of the control, so that the thumb and its channel stay in
    // view.
    const QPoint corner = slider_.mapToGlobal(QPoint(0, 0));
    const QPoint centre = slider_.mapToGlobal(thumb.center());
    QPoint topLeft = slider_.orientation() == Qt::Vertical
                         ? QPoint(corner.x() - kGap - width(), centre.y() - height() / 2)
                         : QPoint(centre.x() - width() / 2, corner.y() - kGap - height());
    // Kept on the slider's screen, as Windows keeps a tip on its monitor.
    if (const QScreen* screen = slider_.screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                std::max(area.left(), area.right() + 1 - width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                std::max(area.top(), area.bottom() + 1 - height())));
    }
    move(topLeft);
}

}  // namespace velto::qt
