// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// FramePresenter: a window's frame image put straight onto its X11 window.
#pragma once

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
struct xcb_connection_t;
struct xcb_rectangle_t;

namespace velto::qt {

/// Presents what a window's own paint drew without the toolkit's backing store: the frame
/// image lives in memory shared with the X server (MIT-SHM), and a present is one clip list
/// and one ShmPutImage on a connection of the presenter's own. Nothing waits for the server
/// while presenting; the server's completion event is read (already there, a tick later)
/// before the image is drawn into again. Nobody else reads that connection, so no thread of
/// the toolkit wakes for it.
///
/// Only for a window of the xcb platform at a whole device pixel ratio whose visual is 24-bit
/// TrueColor in 32-bit pixels, the layout of QImage::Format_RGB32.
class FramePresenter {
public:
    /// A presenter for widget's X window (shown), or null where none can be made.
    static std::unique_ptr<FramePresenter> create(const QWidget& widget);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    /// The frame image, size pixels, of the part of the window from origin (the window's
    /// coordinates), once the server has read what was last presented from it; its pixels are
    /// kept from the last call of the same size, and undefined after a new size. Null when
    /// the presenter has failed (the connection or its memory is gone).
    QImage* beginDrawing(QPoint origin, QSize size);
    /// Puts region (the window's coordinates, clipped to the image) onto the window. False when
    /// the presenter has failed.
    bool present(const QRegion& region);
    /// Puts rows top to top + count of pixels (RGB32, device pixels, rows of exactly its
    /// width) onto the window with their top-left at at (device pixels) through the
    /// connection, copied as they are queued: sent with the next present, or when flushed.
    /// False, queueing nothing, when the presenter has failed or they are more than one
    /// request carries.
    bool putRows(const QImage& pixels, int top, int count, QPoint at);
    /// Sends what is queued.
    void flush();
    /// Waits until the server has done everything presented so far (for a reader of the
    /// screen on another connection).
    void finish();

private:
    FramePresenter() = default;
    bool attach(QSize size);
    void detach();
    bool awaitCompletion();

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_window = 0;
    std::uint32_t m_gc = 0;
    std::uint32_t m_plainGc = 0;  ///< without the present's clip list
    std::uint32_t m_segment = 0;
    std::uint8_t m_completionEvent = 0;
    int m_ratio = 1;  ///< device pixels per window coordinate
    QPoint m_origin;  ///< where the image lies in the window
    void* m_memory = nullptr;
    QImage m_image;
    bool m_pending = false;
    bool m_failed = false;
    std::vector<xcb_rectangle_t> m_clip;
};

}  // namespace velto::qt
