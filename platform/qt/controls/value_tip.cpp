// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "controls/value_tip.h"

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
      m_slider(slider) {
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
    m_linger.setSingleShot(true);
    m_linger.setInterval(kLingerMs);
    connect(&m_linger, &QTimer::timeout, this, &QWidget::hide);
}

void ValueTip::showText(const QString& text, const QRect& thumb) {
    m_linger.stop();
    setText(text);
    adjustSize();
    place(thumb);
    show();
    raise();
}

void ValueTip::showTextForAWhile(const QString& text, const QRect& thumb) {
    showText(text, thumb);
    m_linger.start();
}

void ValueTip::place(const QRect& thumb) {
    // Level with the thumb, clear of the control, so that the thumb and its channel stay in
    // view.
    const QPoint corner = m_slider.mapToGlobal(QPoint(0, 0));
    const QPoint centre = m_slider.mapToGlobal(thumb.center());
    QPoint topLeft = m_slider.orientation() == Qt::Vertical
                         ? QPoint(corner.x() - kGap - width(), centre.y() - height() / 2)
                         : QPoint(centre.x() - width() / 2, corner.y() - kGap - height());
    // Kept on the slider's screen, as Windows keeps a tip on its monitor.
    if (const QScreen* screen = m_slider.screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                std::max(area.left(), area.right() + 1 - width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                std::max(area.top(), area.bottom() + 1 - height())));
    }
    move(topLeft);
}

}  // namespace velto::qt
