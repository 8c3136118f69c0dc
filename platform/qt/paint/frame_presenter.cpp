// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/frame_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

namespace velto::qt {

namespace {

// The window's visual stores a pixel as QImage::Format_RGB32 does: 0xXXRRGGBB in 32 bits,
// least significant byte first.
bool RgbVisual(const xcb_setup_t* setup, xcb_visualid_t visual, std::uint8_t depth) {
    // The byte order is the server's; a server that stores the most significant byte first would
    // show each pixel's channels reversed.
    if (depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool thirtyTwoBits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem != 0;
         xcb_format_next(&formats)) {
        // The server gives a format for each depth, and depth 24 may also be packed into 24 bits.
        // With 32 bits and a 32-bit pad a row is exactly width * 4 bytes, which attach() and
        // putRows() count on.
        if (formats.data->depth == 24) {
            thirtyTwoBits = formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
        }
    }
    if (!thirtyTwoBits) return false;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem != 0;
         xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem != 0;
             xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem != 0;
                 xcb_visualtype_next(&visuals)) {
                const xcb_visualtype_t* v = visuals.data;
                if (v->visual_id != visual) continue;
                // A visual id is unique across the screens, so the first match settles the answer.
                return v->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v->red_mask == 0xff0000 &&
                       v->green_mask == 0x00ff00 && v->blue_mask == 0x0000ff;
            }
        }
    }
    return false;
}

}  // namespace

// Each early return after the presenter exists leaves the cleanup to the destructor, which copes
// with one half set up.
std::unique_ptr<FramePresenter> FramePresenter::create(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    // The ratio must be whole because present() scales rectangles by an int: 1.25 becomes 1 in the
    // cast, differs and is refused.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || ratio < 1 ||
        ratio != static_cast<int>(ratio) || !widget.testAttribute(Qt::WA_WState_Created)) {
        return nullptr;
    }
    // The toolkit was given no display of its own, so it is on DISPLAY's, as this is.
    std::unique_ptr<FramePresenter> presenter(new FramePresenter);
    presenter->m_connection = xcb_connect(nullptr, nullptr);
    xcb_connection_t* c = presenter->m_connection;
    // xcb_connect returns an object even when it fails, and that still has to be given to
    // xcb_disconnect, as the destructor does.
    if (xcb_connection_has_error(c) != 0) return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (shm == nullptr || shm->present == 0) return nullptr;
    // The server assigns an extension's event numbers at run time, so the completion event is
    // known only as an offset from the first.
    presenter->m_completionEvent = shm->first_event + XCB_SHM_COMPLETION;
    presenter->m_window = static_cast<std::uint32_t>(widget.winId());
    presenter->m_ratio = static_cast<int>(ratio);

    // The window must be there, seen from this connection, with a visual in Format_RGB32.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, presenter->m_window), nullptr);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, presenter->m_window), nullptr);
    // A null reply means that its request failed. The null tests come first, as RgbVisual's
    // arguments read both replies.
    const bool usable = attributes != nullptr && geometry != nullptr &&
                        RgbVisual(xcb_get_setup(c), attributes->visual, geometry->depth);
    std::free(attributes);
    std::free(geometry);
    if (!usable) return nullptr;

    presenter->m_gc = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, presenter->m_gc, presenter->m_window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // Rows put through m_gc would be cut to whatever region was presented last, hence a second
    // context.
    presenter->m_plainGc = xcb_generate_id(c);
    xcb_create_gc(c, presenter->m_plainGc, presenter->m_window, XCB_GC_GRAPHICS_EXPOSURES,
                  &noExposures);
    return presenter;
}

FramePresenter::~FramePresenter() {
    if (m_connection == nullptr) return;
    // On a broken connection no request can be sent, so only the local mapping and the connection
    // itself are released.
    if (xcb_connection_has_error(m_connection) == 0) {
        detach();
        if (m_gc != 0) xcb_free_gc(m_connection, m_gc);
        if (m_plainGc != 0) xcb_free_gc(m_connection, m_plainGc);
    }
    if (m_memory != nullptr) shmdt(m_memory);
    xcb_disconnect(m_connection);
}

// The old segment goes first, so a failure leaves no image, no segment and no mapping behind. An
// image of 800 by 600 takes 800 * 4 * 600 = 1920000 bytes.
bool FramePresenter::attach(QSize size) {
    detach();
    const std::size_t bytes = static_cast<std::size_t>(size.width()) * 4 * size.height();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* memory = shmat(id, nullptr, 0);
    // shmat reports failure as -1, not null. The id is removed here because a System V segment
    // otherwise outlives the process.
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    m_segment = xcb_generate_id(m_connection);
    // The check waits for the server's answer, so its attach is settled before the id is removed
    // below. The last argument makes the server's attachment read-only.
    xcb_generic_error_t* error = xcb_request_check(
        m_connection,
        xcb_shm_attach_checked(m_connection, m_segment, static_cast<std::uint32_t>(id), 1));
    // Both sides hold it now (or the server never will): it goes when both have let go.
    shmctl(id, IPC_RMID, nullptr);
    if (error != nullptr) {
        std::free(error);
        shmdt(memory);
        m_segment = 0;
        return false;
    }
    m_memory = memory;
    // The image only wraps the shared memory and does not own it, so it must not be used once the
    // memory is unmapped.
    m_image = QImage(static_cast<uchar*>(memory), size.width(), size.height(),
                     static_cast<qsizetype>(size.width()) * 4, QImage::Format_RGB32);
    return true;
}

// The order matters: the server finishes reading, the image over the memory is dropped, and only
// then is the memory unmapped. A second call does nothing.
void FramePresenter::detach() {
    awaitCompletion();
    m_image = QImage();
    if (m_segment != 0) xcb_shm_detach(m_connection, m_segment);
    m_segment = 0;
    if (m_memory != nullptr) shmdt(m_memory);
    m_memory = nullptr;
}

bool FramePresenter::awaitCompletion() {
    while (m_pending) {
        xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
        if (event == nullptr) event = xcb_wait_for_event(m_connection);
        if (event == nullptr) {
            // The connection is gone.
            m_pending = false;
            m_failed = true;
            break;
        }
        // An error (the window destroyed under a put) ends the wait as well.
        const std::uint8_t type = event->response_type & 0x7f;
        // The mask above drops the bit that marks an event sent by another client. Type 0 is an
        // error from an unchecked request; other events are freed and the loop goes on.
        if (type == m_completionEvent || type == 0) m_pending = false;
        if (type == 0) m_failed = true;
        std::free(event);
    }
    // m_failed is never cleared, so after one failure the presenter refuses all further drawing
    // and presenting.
    return !m_failed;
}

QImage* FramePresenter::beginDrawing(QPoint origin, QSize size) {
    if (!awaitCompletion()) return nullptr;
    m_origin = origin;
    // Only a change of size makes a new segment; at the same size the old one is reused, which is
    // what keeps its pixels.
    if (m_image.size() != size && !attach(size)) m_failed = true;
    return m_failed ? nullptr : &m_image;
}

bool FramePresenter::present(const QRegion& region) {
    if (m_failed || m_image.isNull()) return false;
    const QRect image(m_origin, m_image.size() / m_ratio);
    const QRegion clipped = region & image;
    // Nothing to show is no failure, and with no put sent there is no completion to wait for.
    if (clipped.isEmpty()) return true;
    m_clip.clear();
    const int k = m_ratio;
    for (const QRect& r : clipped) {
        // X takes 16-bit device pixels: at a ratio of 2, a rectangle at (10, 5) of 20 by 10
        // becomes (20, 10) of 40 by 20.
        m_clip.push_back({static_cast<std::int16_t>(r.x() * k),
                          static_cast<std::int16_t>(r.y() * k),
                          static_cast<std::uint16_t>(r.width() * k),
                          static_cast<std::uint16_t>(r.height() * k)});
    }
    // b: the window's device pixels; the same rectangle of the image lies m_origin nearer.
    const QRect b(clipped.boundingRect().topLeft() * k, clipped.boundingRect().size() * k);
    // With the origin at (10, 0), a ratio of 2 and a region starting at (15, 4), b starts at (30,
    // 8) and the source at (10, 8).
    const QPoint source = b.topLeft() - m_origin * k;
    // QRegion's rectangles run top to bottom, left to right within a band.
    xcb_set_clip_rectangles(m_connection, XCB_CLIP_ORDERING_YX_SORTED, m_gc, 0, 0,
                            static_cast<std::uint32_t>(m_clip.size()), m_clip.data());
    // One put covers the whole bounding box, and the clip list keeps the pixels between the
    // region's rectangles untouched. The 1 before the segment asks for the completion event that
    // awaitCompletion() waits for.
    xcb_shm_put_image(
        m_connection, m_window, m_gc, static_cast<std::uint16_t>(m_image.width()),
        static_cast<std::uint16_t>(m_image.height()), static_cast<std::uint16_t>(source.x()),
        static_cast<std::uint16_t>(source.y()), static_cast<std::uint16_t>(b.width()),
        static_cast<std::uint16_t>(b.height()), static_cast<std::int16_t>(b.x()),
        static_cast<std::int16_t>(b.y()), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, m_segment, 0);
    m_pending = true;
    xcb_flush(m_connection);
    // This shows only a broken connection; an error in the put itself arrives as an event and is
    // met in awaitCompletion().
    return xcb_connection_has_error(m_connection) == 0;
}

bool FramePresenter::putRows(const QImage& pixels, int top, int count, QPoint at) {
    // The rows are sent as one unbroken block, so an image with padding after its rows is refused.
    if (m_failed || pixels.isNull() || pixels.bytesPerLine() != pixels.width() * 4 || top < 0 ||
        count <= 0 || top + count > pixels.height()) {
        return false;
    }
    // Widened before multiplying, so that the product cannot overflow an int. 100 rows of 640
    // pixels are 256000 bytes, or 64000 units before the header.
    const std::uint64_t bytes = static_cast<std::uint64_t>(pixels.bytesPerLine()) * count;
    // The request's header and the pixels, in units of four bytes.
    if (bytes / 4 + 8 > xcb_get_maximum_request_length(m_connection)) return false;
    xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_plainGc,
                  static_cast<std::uint16_t>(pixels.width()), static_cast<std::uint16_t>(count),
                  static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 0, 24,
                  static_cast<std::uint32_t>(bytes), pixels.constScanLine(top));
    return true;
}

void FramePresenter::flush() {
    if (!m_failed) xcb_flush(m_connection);
}

// Waiting for a reply also sends what is queued, but it takes no events: a completion that arrives
// meanwhile stays queued for awaitCompletion().
void FramePresenter::finish() {
    if (m_failed) return;
    // A reply comes after everything asked before it is done.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

}  // namespace velto::qt
