// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// WindowSurface: what a window shows, kept as the display list of its last paint.
#pragma once

#include <QRegion>
#include <QSize>
#include <optional>

#include "platform/qt/damage_finder.h"
#include "platform/qt/device_context.h"
#include "platform/qt/display_list.h"
#include "platform/qt/display_list_device.h"

class QPaintEvent;
class QTimer;

namespace velto::qt {

class WindowObject;

/// The paint being recorded for one window: opened before WM_PAINT is dispatched for the
/// window's invalid region, valid until the message returns.
struct PaintSession {
    DeviceContext* context = nullptr;  ///< records into the window's next display list
    QRect boundingRect;
    bool taken = false;  ///< between BeginPaint and EndPaint
};

/// The paint session open on hWnd, or null when WM_PAINT came outside a paint.
PaintSession* CurrentPaintSession(HWND hWnd);

/// Retained painting for a window whose program paints it (WM_PAINT). Invalidating marks a
/// region; once the message being handled has returned, WM_PAINT runs once for everything
/// marked, drawing into a new display list; the toolkit is then asked to repaint only where
/// the new list differs from the last one (within what was marked), and nothing at all when
/// it does not. Every toolkit paint (that one, an expose, an uncovered or restored window)
/// replays the last list for its region without WM_PAINT, unless part of that region was
/// never painted or is still marked: then WM_PAINT runs first, as it does after an
/// invalidation.
class WindowSurface {
public:
    explicit WindowSurface(WindowObject& window);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    /// Marks rect (device pixels, clipped to the client area) for repainting.
    void invalidate(const QRect& rect);
    /// Runs WM_PAINT now for what is marked, if anything is, and hands the toolkit the
    /// damage. False when the window went during the paint.
    bool validate();
    /// The toolkit's paint event: validates as needed, then erases the event's region and
    /// replays the last list into it, or into the part of it inside confine when that is not
    /// empty.
    void paint(QPaintEvent* event, const QRegion& confine = QRegion());

    /// The paint being recorded, or null outside WM_PAINT sent by validate.
    PaintSession* session() { return m_session; }
    /// The list of the last paint.

private:
    // Records WM_PAINT for the marked region; repainting, the toolkit's part of the damage
    // (null outside a paint event: all of it goes to the toolkit as an update).
    bool record(const QRegion* repainting);

    WindowObject& m_window;
    QRegion m_invalid;
    // The list on screen, its client size and whether the window was minimized when it was
    // painted; no frame until the first paint.
    DisplayList m_frame;
    QSize m_frameSize;
    bool m_frameMinimized = false;
    bool m_haveFrame = false;
    DisplayList m_next;
    DisplayListDevice m_recorder{&m_next};
    std::optional<DeviceContext> m_context;
    DamageFinder m_damage;
    PaintSession* m_session = nullptr;
    // Fires once the event loop is back, like the paint message of a queue gone idle; on the
    // heap, since the window may go while its timeout is being delivered.
    QTimer* m_pending;
};

}  // namespace velto::qt
