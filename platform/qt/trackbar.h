// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Trackbar: the "msctls_trackbar32" control on a slider widget.
#pragma once

#include <QSlider>

#include "platform/qt/window_widget.h"
#include "platform/win_defs.h"

namespace velto::qt {

/// A trackbar: an integer position within a range, moved by the TBM_ messages and by the
/// keys as on Windows' trackbar control (Right/Down +1, Left/Up −1, Page Down/Up ± a page,
/// Home/End to the ends). A vertical one has its minimum at the top.
class Trackbar : public QSlider, public WindowWidget {
public:
    /// A trackbar with the TBS_ styles in style; range 0–100, position 0.
    Trackbar(DWORD style, QWidget* parent);
    ~Trackbar() override;

    /// The trackbar class's built-in procedure.
    LRESULT trackbarProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// Paints the style's slider in bands of rows, each on this thread.
    void paintEvent(QPaintEvent* event) override;

private:
    void setBounds(int minimum, int maximum);

    bool m_autoTicks;
};

}  // namespace velto::qt
