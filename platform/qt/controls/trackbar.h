// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Trackbar: the "msctls_trackbar32" control on a slider widget.
#pragma once

#include <QSlider>
#include <memory>

#include "win_defs.h"
#include "window/window_widget.h"

namespace velto::qt {

class ValueTip;

/// A trackbar: an integer position within a range, moved by the TBM_ messages and by the
/// keys as on Windows' trackbar control (Right/Down +1, Left/Up −1, Page Down/Up ± a page,
/// Home/End to the ends). A vertical one has its minimum at the top. With TBS_TOOLTIPS it shows
/// its value in a tip beside the thumb while the thumb is dragged and for a moment after a key
/// moved it; the tip's text is asked of the parent by WM_NOTIFY (TTN_GETDISPINFOA), the
/// position in decimal unless the parent gives another.
class Trackbar : public QSlider, public WindowWidget {
public:
    /// A trackbar with the TBS_ styles in style; range 0–100, position 0.
    Trackbar(DWORD style, QWidget* parent);
    ~Trackbar() override;

    /// The trackbar class's built-in procedure.
    LRESULT trackbarProc(UINT message, WPARAM wParam, LPARAM lParam);

    /// Paints region (its own coordinates) of the slider with painter, which is set up on
    /// the slider's pixels as a paint event's painter is: what its paint event paints there
    /// over the parent's pixels.
    void paintSlider(QPainter& painter, const QRegion& region);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// Paints the style's slider in bands of rows, each on this thread.
    void paintEvent(QPaintEvent* event) override;
    /// A new position repaints only the strip the thumb left and entered.
    void sliderChange(SliderChange change) override;

private:
    void setBounds(int minimum, int maximum);
    /// The tip's text for the position now, as the parent gives it.
    QString tipText();
    /// The thumb's rectangle in this widget's coordinates.
    QRect thumbRect() const;
    void showTip(bool forAWhile);

    bool m_autoTicks;
    QRect m_shownThumb;  ///< where the thumb is painted, or is to be at the coming repaint
    std::unique_ptr<ValueTip> m_tip;  ///< with TBS_TOOLTIPS
};

}  // namespace velto::qt
