// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/platform/qt_driver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "platform/qt/gdi/device_context.h"
#include "platform/qt/window/window_object.h"

QWidget* WidgetOf(const CWnd& wnd) {
    return velto::qt::WidgetOf(wnd.GetSafeHwnd());
}

void WhenShown(CWnd& wnd, std::function<void()> action) {
    // The timer has no parent, so it frees itself once the window shows. It keeps wnd by
    // reference, so wnd must outlive the polling.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, &wnd, action] {
        QWidget* widget = velto::qt::WidgetOf(wnd.GetSafeHwnd());
        if (widget == nullptr || !widget->isVisible()) return;
        // Stopped before action runs: action may enter a nested event loop, where a live timer
        // would fire again and run it twice. deleteLater is needed because this lambda runs from
        // the timer's own signal.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

bool ProcessEventsForTicks(int ms, int ticks) {
    QTimer probe;
    int fired = 0;
    QObject::connect(&probe, &QTimer::timeout, [&fired] { ++fired; });
    probe.start(ms);
    QElapsedTimer clock;
    clock.start();
    while (fired < ticks && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return fired >= ticks;
}

void FillDevicePixels(CDC& dc, const RECT& rect, COLORREF color) {
    velto::qt::DeviceContext* context = velto::qt::DeviceContext::fromHandle(dc.GetSafeHdc());
    ASSERT_NE(context, nullptr);
    // RECT leaves out its right and bottom edges, while QRect's corner points are both inside: (0,
    // 0, 10, 5) fills columns 0 to 9 and rows 0 to 4.
    context->fill(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                  QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}
