// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The seam between the window side of the platform (windows, messages, paint events) and
// its drawing side (device contexts, pens, icons). Inside platform/ only.
#pragma once

#include <QIcon>
#include <QRect>
#include <QWidget>

#include "platform/win_types.h"

namespace velto::qt {

class DeviceContext;

/// The paint being recorded for one window: opened before WM_PAINT is dispatched for the
/// window's invalid region, valid until the message returns.
struct PaintSession {
    DeviceContext* context = nullptr;  ///< records into the window's next display list
    QRect boundingRect;
    bool taken = false;  ///< between BeginPaint and EndPaint
};

/// The window side provides these.
/// The paint session open on hWnd, or null when WM_PAINT came outside a paint.
PaintSession* CurrentPaintSession(HWND hWnd);
/// The widget of a window handle, or null.
QWidget* WidgetOf(HWND hWnd);
/// The background colour a dialog is erased to.
QColor DialogBackground(HWND hWnd);

/// The drawing side provides these.
/// A device-context handle that draws nothing, with the given logical DPI (for WM_PAINT sent
/// by hand). Released with ReleaseDiscardingDC.
HDC CreateDiscardingDC(int logicalDpi);
void ReleaseDiscardingDC(HDC hDC);
/// The icon a handle stands for (empty for null or unknown handles).
QIcon IconOf(HICON hIcon);
/// The logical DPI used for MM_LOMETRIC on screen.
int ScreenLogicalDpi();

}  // namespace velto::qt
