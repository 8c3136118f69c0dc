// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// What a window shows on the screen, for tests that compare pixels.
#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

/// Runs the event loop until what was invalidated has reached the window's backing store.
inline void SettlePainting() {
    for (int round = 0; round < 5; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

/// What window shows: its backing store as its repaints left it, in 32-bit RGB.
inline QImage ShownPixels(const QWidget& window) {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
