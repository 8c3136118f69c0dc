// The seam between the window side of the platform (windows, messages, paint events) and
// its drawing side (device contexts, pens, icons). Inside platform/ only.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/win_types.h"

namespace velto::qt {

/// The painting in progress on one window: created by the window's paint event before it
/// dispatches WM_PAINT, valid until the event returns.
struct PaintSession {
    QPainter* painter = nullptr;  ///< already clipped to region, background already erased
    QRegion region;               ///< device pixels being repainted
    QRect boundingRect;
};

/// The window side provides these.
/// The paint session open on hWnd, or null when WM_PAINT came outside a paint event.
PaintSession* CurrentPaintSession(HWND hWnd);
/// The widget of a window handle, or null.
QWidget* WidgetOf(HWND hWnd);
/// The background colour a dialog is erased to.
QColor DialogBackground(HWND hWnd);

/// The drawing side provides these.
/// A device-context handle drawing on painter with the given logical DPI; the painter must
/// outlive it. Released with ReleasePainterDC.
HDC CreatePainterDC(QPainter* painter, int logicalDpi);
void ReleasePainterDC(HDC hDC);
/// The icon a handle stands for (empty for null or unknown handles).
QIcon IconOf(HICON hIcon);
/// A handle for icon group nID from the registered resources, null if none; handles live
/// for the process (like the framework's shared icons).
HICON LoadIconResource(UINT nID);
/// The logical DPI used for MM_LOMETRIC on screen.
int ScreenLogicalDpi();

}  // namespace velto::qt
