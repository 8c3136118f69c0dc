// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Trackbar: the "msctls_trackbar32" control on a slider widget.
#pragma once

#include <QSlider>
#include <memory>

#include "paint/covering_control.h"
#include "win_defs.h"
#include "window/window_widget.h"

namespace velto::qt {

class ValueTip;

/// A trackbar: an integer position within a range, moved by the TBM_ messages and by the
/// keys as on Windows' trackbar control (Right/Down +1, Left/Up −1, Page Down/Up ± a page,
/// Home/End to the ends). A vertical one has its minimum at the top. With TBS_TOOLTIPS it shows
/// its value in a tip beside the thumb while the thumb is dragged and for a moment after a key
/// moved it; the tip's text is asked of the parent by WM_NOTIFY (TTN_GETDISPINFOA), the
/// position in decimal unless the parent gives another. Over a dialog's surface, a move
/// repaints only the strip the thumb moved through, with the frame of the tick that moved it.
class Trackbar : public QSlider, public WindowWidget, public CoveringControl {
public:
    /// A trackbar with the TBS_ styles in style; range 0–100, position 0.
    Trackbar(DWORD style, QWidget* parent);
    ~Trackbar() override;

    /// The trackbar class's built-in procedure.
    LRESULT trackbarProc(UINT message, WPARAM wParam, LPARAM lParam);

    QWidget& coveringWidget() override { return *this; }
    /// Its rectangle, which the toolkit repaints.
    Cover cover(qreal ratio) const override;
    /// A strip across it whose rows lie whole in its image: an upright trackbar's (a level
    /// one's strips cut across its rows and are left to the toolkit).
    bool putsStrip(const QRect& strip) const override;
    /// The slider, with painter set up as its paint event's would be.
    void paintStrip(QPainter& painter, const QRegion& region) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// Paints the style's slider in bands of rows, each on this thread.
    void paintEvent(QPaintEvent* event) override;
    /// A new position repaints only the strip the thumb left and entered.
    void sliderChange(SliderChange change) override;

private:
    /// Paints region (its own coordinates) of the slider with painter, which is set up on
    /// the slider's pixels as a paint event's painter is: what its paint event paints there
    /// over the parent's pixels.
    void paintSlider(QPainter& painter, const QRegion& region);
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
