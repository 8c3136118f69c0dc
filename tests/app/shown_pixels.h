// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// What a window shows on the screen, for tests that compare pixels.
#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "platform/qt/paint/window_surface.h"
#include "platform/qt/window/window_object.h"
#include "platform/qt/window/window_widget.h"
#include "tests/support/surface_probe.h"

/// Runs the event loop until what was invalidated has reached the window's backing store.
inline void SettlePainting() {
    for (int round = 0; round < 5; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

/// What window shows: its backing store as its repaints left it (on an X server, with what was
/// presented past it), in 32-bit RGB.
inline QImage ShownPixels(const QWidget& window) {
    if (const auto* widget = dynamic_cast<const velto::qt::WindowWidget*>(&window)) {
        if (velto::qt::WindowObject* object = widget->windowObject(); object && object->surface()) {
            velto::qt::SurfaceProbe::finishPresenting(*object->surface());
        }
    }
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
