// The window side of the paint seam (paint_hooks.h).
#include <QApplication>
#include <QPalette>

#include "platform/qt/paint_hooks.h"
#include "platform/qt/window_object.h"

namespace velto::qt {

PaintSession* CurrentPaintSession(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->paintSession() : nullptr;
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

}  // namespace velto::qt
