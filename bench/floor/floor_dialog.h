// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// FloorDialog: velto's main window written straight on Qt Widgets.
#pragma once

#include <QDialog>

class QSlider;
class QTimerEvent;
class QPaintEvent;

/// The main window's twelve controls at the template's places (402 × 258 dialog units, converted
/// with the dialog font's base units), a 40 ms tick that solves the pose, advances Angle while
/// running and repaints the drawing area, and a paint that strokes the pose.
class FloorDialog : public QDialog {
    Q_OBJECT

public:
    /// Builds the window; startRunning presses Start before the first tick.
    explicit FloorDialog(bool startRunning);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect DrawingArea() const;

    QSlider* m_angle = nullptr;
    QSlider* m_speed = nullptr;
    QSlider* m_len2 = nullptr;
    QSlider* m_len1 = nullptr;
    bool m_running = false;
};
