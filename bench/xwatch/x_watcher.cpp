// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/xwatch/x_watcher.h"

#include <poll.h>
#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The DAMAGE extension's requests, laid out as on the wire (no client library for it is
// assumed to be installed).
xcb_extension_t damageExtension = {"DAMAGE", 0};
constexpr std::uint8_t kDamageQueryVersion = 0;
constexpr std::uint8_t kDamageCreate = 1;
// At the raw level the server reports each rectangle as it is drawn, with no need to subtract
// earlier damage before the next report.
constexpr std::uint8_t kDamageReportRawRectangles = 0;

// xcb fills in major, minor and length when it sends a request, so callers leave major and length
// 0.
struct DamageQueryVersionRequest {
    std::uint8_t major, minor;
    std::uint16_t length;
    std::uint32_t clientMajor, clientMinor;
};
struct DamageCreateRequest {
    std::uint8_t major, minor;
    std::uint16_t length;
    std::uint32_t damage, drawable;
    std::uint8_t level, pad[3];
};
// Declares the leading 24 bytes of the 32-byte event; the geometry that follows them is not read.
struct DamageNotifyEvent {
    std::uint8_t responseType, level;
    std::uint16_t sequence;
    std::uint32_t drawable, damage, timestamp;
    std::int16_t x, y;
    std::uint16_t width, height;
};

template <class Request>
unsigned SendDamageRequest(xcb_connection_t* conn, Request& request, std::uint8_t opcode,
                           bool hasReply) {
    const xcb_protocol_request_t info = {1, &damageExtension, opcode,
                                         static_cast<std::uint8_t>(hasReply ? 0 : 1)};
    // xcb_send_request uses the two entries before the pointer it is given for itself, so the
    // request sits in the third.
    iovec parts[3];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    return xcb_send_request(conn, 0, parts + 2, &info);
}

// Edges are half-open, so touching is not meeting: damage at x 0 with width 5 ends at 5 and misses
// an area whose left is 5. The sums are formed as int and cannot overflow 16 bits.
bool Meets(const DamageNotifyEvent& e, const AreaRect& a) {
    return e.x < a.right && e.x + e.width > a.left && e.y < a.bottom && e.y + e.height > a.top;
}

}  // namespace

XWatcher::XWatcher() {
    m_conn = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error is asked for here and the
    // destructor can always disconnect. Every early return leaves m_ok false.
    if (xcb_connection_has_error(m_conn)) return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_conn, &damageExtension);
    if (ext == nullptr || !ext->present) return;
    // The server assigns event numbers to extensions at run time; damage notification is the
    // extension's first.
    m_damageEvent = ext->first_event;
    // The version must be agreed before other DAMAGE requests, or the server refuses them.
    DamageQueryVersionRequest query{0, kDamageQueryVersion, 0, 1, 1};
    const unsigned seq = SendDamageRequest(m_conn, query, kDamageQueryVersion, true);
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(m_conn, seq, &error);
    m_ok = reply != nullptr;
    std::free(reply);
    std::free(error);
}

XWatcher::~XWatcher() {
    xcb_disconnect(m_conn);
}

double XWatcher::NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A negative timeout becomes 0, since poll would take it as no limit. Others are cut to whole
// milliseconds plus one, so 0.4 waits 1 ms instead of spinning at 0.
bool XWatcher::WaitReadable(double timeoutMs) {
    pollfd p{xcb_get_file_descriptor(m_conn), POLLIN, 0};
    return poll(&p, 1, timeoutMs < 0 ? 0 : static_cast<int>(timeoutMs) + 1) > 0;
}

void XWatcher::WatchRoot() {
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
    // Left in xcb's buffer, the request could reach the server after the program has mapped its
    // window.
    xcb_flush(m_conn);
}

xcb_window_t XWatcher::WaitForMap(int minWidth, double timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline) {
        // The queue is emptied before sleeping, because events xcb has already read no longer make
        // the descriptor readable.
        xcb_generic_event_t* event = xcb_poll_for_event(m_conn);
        if (event == nullptr) {
            if (xcb_connection_has_error(m_conn)) return 0;
            WaitReadable(deadline - NowMs());
            continue;
        }
        xcb_window_t found = 0;
        // The mask clears the top bit, which marks events sent by another client.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // A map event carries no size, so the server is asked; the reply is null if the window
            // has already gone.
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, map->window), nullptr);
            // Override-redirect windows, such as menus and tooltips, are passed over. The width
            // test is strict: with minWidth 200, a width of 201 is the first to pass.
            if (g != nullptr && g->width > minWidth && !map->override_redirect) found = map->window;
            std::free(g);
        }
        std::free(event);
        if (found != 0) return found;
    }
    return 0;
}

AreaRect XWatcher::DrawingArea(xcb_window_t window) {
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, window), nullptr);
    if (g == nullptr) return {0, 0, 0, 0};
    // Repeats the kDrawingAreaInset values of model/animation.h, so both must change together. An
    // 800 by 600 window gives 5, 70, 700, 595.
    const AreaRect area{5, 70, g->width - 100, g->height - 5};
    std::free(g);
    return area;
}

int XWatcher::CountBlack(xcb_window_t window, const AreaRect& rows) {
    const int w = rows.right - rows.left;
    const int h = rows.bottom - rows.top;
    // An empty or inverted area stops here, before a negative size could turn into a large
    // unsigned one.
    if (w <= 0 || h <= 0) return 0;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        m_conn,
        xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                      static_cast<std::int16_t>(rows.left), static_cast<std::int16_t>(rows.top),
                      static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), ~0u),
        nullptr);
    if (image == nullptr) return 0;
    int black = 0;
    const int length = xcb_get_image_data_length(image);
    // Only four-byte pixels are counted; a shallower or more tightly packed image gives 0.
    if (image->depth >= 24 && length >= w * h * 4) {
        const std::uint8_t* data = xcb_get_image_data(image);
        for (int i = 0; i < w * h; ++i) {
            std::uint32_t px;
            std::memcpy(&px, data + 4 * i, 4);
            // The top byte is not colour, so 0xff000000 counts as black too.
            black += (px & 0xffffff) == 0;
        }
    }
    std::free(image);
    return black;
}

void XWatcher::WatchDamage(xcb_window_t window) {
    // The damage id is not kept: the object lives until the connection closes.
    DamageCreateRequest create{
        0,        kDamageCreate, 0, xcb_generate_id(m_conn), window, kDamageReportRawRectangles,
        {0, 0, 0}};
    SendDamageRequest(m_conn, create, kDamageCreate, false);
    xcb_flush(m_conn);
}

double XWatcher::WaitDamage(const AreaRect& area, double timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    while (true) {
        xcb_generic_event_t* event = xcb_poll_for_event(m_conn);
        if (event == nullptr) {
            // A broken connection gives the same -1 as a timeout.
            if (xcb_connection_has_error(m_conn) || NowMs() >= deadline) return -1;
            WaitReadable(deadline - NowMs());
            continue;
        }
        // Taken before the area test, on this process's clock, so it compares directly with NowMs;
        // the event's own server timestamp is not used.
        const double at = NowMs();
        bool hit = false;
        if ((event->response_type & 0x7f) == m_damageEvent) {
            hit = Meets(*reinterpret_cast<DamageNotifyEvent*>(event), area);
        }
        // Events that do not hit are dropped too, map notifications included, so WaitForMap has to
        // come first.
        std::free(event);
        if (hit) return at;
    }
}
