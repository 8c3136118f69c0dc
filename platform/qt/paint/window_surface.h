// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// WindowSurface: what a window shows, kept as the display list of its last paint.
#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/device_context.h"
#include "paint/damage_finder.h"
#include "paint/display_list.h"
#include "paint/display_list_device.h"
#include "paint/line_rasterizer.h"
#include "paint/stroke_masks.h"
#include "paint/text_cells.h"

class QPaintEvent;
class QTimer;

namespace velto::qt {

class CoveringControl;
class FramePresenter;
class SurfaceProbe;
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
/// marked, drawing into a new display list. Where the new list differs from the last one, it
/// is drawn into the frame image, which always holds the last list as a whole repaint would
/// draw it; then only that part (within what was marked) is shown, and nothing at all when
/// the lists draw the same. Every toolkit paint (that one, an expose, an uncovered or
/// restored window) copies the frame image for its region without WM_PAINT, unless part of
/// that region was never painted or is still marked: then WM_PAINT runs first, as it does
/// after an invalidation.
///
/// On X11 the changed part is put on the window by a FramePresenter, past the toolkit's
/// backing store, wherever no control lies over it; the backing store catches up from the
/// frame image before the toolkit shows any of it again (an expose).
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
    /// The toolkit's paint event: validates as needed, then copies the frame image into the
    /// event's region.
    void paint(QPaintEvent* event);
    /// Keeps the list's drawing inside area (client coordinates); the rest of the surface is
    /// only erased. An empty area: no limit.
    void confine(const QRegion& area);
    /// The toolkit is about to show the window's pixels again (an expose): what only the
    /// presenter has shown is brought into its backing store first.
    void exposing();

    /// Takes control (a child of the window) as one that covers the window's pixels in its
    /// own way and may have its strips put with the frame; it stays until it goes.
    void attach(CoveringControl& control);
    /// Forgets control, and the repaints held for it.
    void detach(CoveringControl& control);

    /// Sends WM_TIMER for timer id as one tick: an attached control's strip repainted
    /// meanwhile (holdRepaint) waits for the tick's frame. Once the message has returned,
    /// what it invalidated is painted and shown, then the held strips that did not go out
    /// with the frame are repainted at once, without another pass of the event loop. False
    /// when the window went during the tick.
    bool tick(UINT_PTR id);
    /// Holds the repaint of strip (control's own coordinates) until the tick being handled
    /// has its frame; false, holding nothing, when there is no tick.
    bool holdRepaint(CoveringControl& control, const QRect& strip);

    /// The paint being recorded, or null outside WM_PAINT sent by validate.
    PaintSession* session() { return m_session; }

private:
    // Records WM_PAINT for the marked region; repainting, the toolkit's part of the damage
    // (null outside a paint event: all of it goes to the toolkit as an update).
    bool record(const QRegion* repainting);
    // What of the client area the frame image holds, and its size in device pixels.
    QRect imageArea() const;
    QSize framePixels() const;
    // Finds again, when the controls have changed, where they lie over the dialog.
    void updateCover();
    // After the presenter failed: the toolkit shows everything again.
    void dropPresenter();
    // Draws the list on screen into the frame image within region (all of it at a new size);
    // what it drew.
    QRegion draw(QRegion region, bool change);
    // Shows region of the frame image: put by the presenter where no control covers it, the
    // rest through the toolkit.
    void show(const QRegion& region);
    // The attached control whose widget is child, or null.
    const CoveringControl* attached(const QObject* child) const;
    // Whether a shown control other than control lies over strip (client coordinates).
    bool otherControlOver(const QWidget& control, const QRect& strip) const;
    // Paints the controls' strips a tick held and has the presenter put them with the frame
    // being shown; whether it put any. The others stay held for the toolkit to repaint.
    bool putHeldStrips();

    // The tests' view of the frame, the frame image and what is owed.
    friend class SurfaceProbe;

    WindowObject& m_window;
    QRegion m_invalid;
    // The list on screen, its client size and whether the window was minimized when it was
    // painted; no frame until the first paint.
    DisplayList m_frame;
    QSize m_frameSize;
    bool m_frameMinimized = false;
    bool m_haveFrame = false;
    DisplayList m_next;
    // The window's lines of text, measured as recorded and blended as drawn.
    TextCells m_text;
    DisplayListDevice m_recorder{&m_next, &m_text};
    std::optional<DeviceContext> m_context;
    DamageFinder m_damage;
    StrokeMasks m_masks;
    LineRasterizer m_lines;
    // The controls attached, with their widgets.
    struct Attached {
        CoveringControl* control;
        const QWidget* widget;
    };
    std::vector<Attached> m_attached;
    // The repaints a tick being handled holds for its controls.
    struct HeldRepaint {
        CoveringControl* control;
        QRect rect;
    };
    // The event loop level the tick being handled runs at; kNoTick outside a tick.
    static constexpr int kNoTick = -1;
    int m_tickLoopLevel = kNoTick;
    // A control whose held strip is painted to be put, as its repaint would paint it.
    QImage m_stripImage;
    std::vector<HeldRepaint> m_heldRepaints;
    // One row of the dialog's background, the width of the frame image.
    std::vector<std::uint32_t> m_eraseRow;
    QRegion m_confine;
    // The frame image: the presenter's when there is one, else m_ownImage.
    QImage* m_image = nullptr;
    QImage m_ownImage;
    std::unique_ptr<FramePresenter> m_presenter;
    bool m_presenterTried = false;
    // Where the controls lie (the toolkit repaints there) and where they hide the dialog's
    // own pixels wholly (a group box's frame); the geometry of each, to see them change.
    QRegion m_controls;
    QRegion m_hidden;
    std::vector<QRect> m_coverKey;
    // Changed in the image where nothing was marked, and not shown yet.
    QRegion m_unshown;
    // Presented, and not yet in the toolkit's backing store.
    QRegion m_unstored;
    // The part of the client area the frame image was last drawn for as a whole; empty:
    // never, or the confinement changed since.
    QRect m_drawnArea;
    PaintSession* m_session = nullptr;
    // Fires once the event loop is back, like the paint message of a queue gone idle; on the
    // heap, since the window may go while its timeout is being delivered.
    QTimer* m_pending;
};

}  // namespace velto::qt
