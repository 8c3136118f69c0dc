// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The window side of the paint seam (paint_hooks.h).
#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <cmath>

#include "platform/qt/paint_hooks.h"
#include "platform/qt/window_object.h"
#include "platform/qt/window_surface.h"

namespace velto::qt {

namespace {

// What X servers and Qt's offscreen platform report, used when there is no screen at all.
constexpr int kDefaultLogicalDpi = 96;

}  // namespace

PaintSession* CurrentPaintSession(HWND hWnd) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->surface() != nullptr ? window->surface()->session()
                                                             : nullptr;
}

QWidget* WidgetOf(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->widget() : nullptr;
}

QColor DialogBackground(HWND hWnd) {
    const QWidget* widget = WidgetOf(hWnd);
    const QPalette palette = widget != nullptr ? widget->palette() : QApplication::palette();
    return palette.color(QPalette::Window);
}

int ScreenLogicalDpi() {
    // The logical DPI, never the physical one: it is what the desktop scales text by.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return kDefaultLogicalDpi;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return kDefaultLogicalDpi;
    return static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
}

}  // namespace velto::qt
