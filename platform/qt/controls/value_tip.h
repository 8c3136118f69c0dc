// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// ValueTip: the value tip of a trackbar with TBS_TOOLTIPS.
#pragma once

#include <QLabel>
#include <QTimer>

class QSlider;

namespace velto::qt {

/// A small tip window level with a slider's thumb holding the slider's value, as the Windows
/// trackbar shows one with TBS_TOOLTIPS: left of a vertical slider, above a horizontal one. It
/// takes neither focus nor input.
class ValueTip : public QLabel {
public:
    /// A hidden tip for slider (which outlives it).
    explicit ValueTip(QSlider& slider);

    /// Shows text beside thumb (the thumb's rectangle in the slider's coordinates) until
    /// hide(), as while the thumb is dragged.
    void showText(const QString& text, const QRect& thumb);
    /// Shows text beside thumb, then hides it once the slider has been left alone for
    /// kLingerMs, as after a key moved it.
    void showTextForAWhile(const QString& text, const QRect& thumb);

    /// How long a tip stays after a key moved the slider.
    static constexpr int kLingerMs = 1500;

private:
    void place(const QRect& thumb);

    QSlider& m_slider;
    QTimer m_linger;
};

}  // namespace velto::qt
