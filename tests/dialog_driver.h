// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Driving a dialog in tests the way its own controls and the toolkit would.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

#include "platform/wnd.h"
#include "tests/click_button.h"

/// Counts the paint events of the widget it is installed on.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

/// Processes events until counter sees another paint, for at most maxRounds rounds; true
/// once one came.
inline bool ProcessUntilPainted(const PaintCounter& counter, int maxRounds = 1000) {
    const int before = counter.paints;
    for (int round = 0; round < maxRounds && counter.paints == before; ++round) {
        QApplication::processEvents();
    }
    return counter.paints != before;
}
