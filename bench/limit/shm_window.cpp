// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/limit/shm_window.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Each failure returns early with m_ok still false, and the members set so far tell the destructor
// what to release.
ShmWindow::ShmWindow(int width, int height, const char* title) : m_width(width), m_height(height) {
    m_conn = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(m_conn) != 0) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
    if (screen->root_depth != 24) return;
    // Waits for the reply, which is null if the server lacks the extension.
    xcb_shm_query_version_reply_t* shm =
        xcb_shm_query_version_reply(m_conn, xcb_shm_query_version(m_conn), nullptr);
    if (shm == nullptr) return;
    std::free(shm);

    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    m_shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_shmId < 0) return;
    void* at = shmat(m_shmId, nullptr, 0);
    // shmat() reports failure as -1, not null. Returning before m_pixels is set keeps the
    // destructor from detaching it.
    if (at == reinterpret_cast<void*>(-1)) return;
    m_pixels = static_cast<std::uint32_t*>(at);
    m_segment = xcb_generate_id(m_conn);
    xcb_shm_attach(m_conn, m_segment, static_cast<std::uint32_t>(m_shmId), 0);

    m_window = xcb_generate_id(m_conn);
    // In the order of the mask's bits, as the protocol requires: back pixel, then event mask.
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, static_cast<std::uint32_t>(std::strlen(title)), title);
    m_gc = xcb_generate_id(m_conn);
    xcb_create_gc(m_conn, m_gc, m_window, 0, nullptr);
    xcb_map_window(m_conn, m_window);
    xcb_flush(m_conn);
    // Room for one rectangle per tile, so presenting a picture's runs does not allocate.
    m_clip.reserve(static_cast<std::size_t>(width / LimitPicture::kTile + 1) *
                   (height / LimitPicture::kTile + 1));
    m_exposed.reserve(16);
    m_ok = true;
}

// Works for a partly built window too. IPC_RMID is needed because a System V segment otherwise
// outlives the process.
ShmWindow::~ShmWindow() {
    if (m_segment != 0) xcb_shm_detach(m_conn, m_segment);
    if (m_conn != nullptr) xcb_disconnect(m_conn);
    if (m_pixels != nullptr) shmdt(m_pixels);
    if (m_shmId >= 0) shmctl(m_shmId, IPC_RMID, nullptr);
}

void ShmWindow::Present(const std::vector<PixelRect>& rects) {
    // The box below starts from the first rectangle, so there must be one.
    if (rects.empty()) return;
    m_clip.clear();
    PixelRect box = rects.front();
    for (const PixelRect& r : rects) {
        m_clip.push_back({static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                          static_cast<std::uint16_t>(r.right - r.left),
                          static_cast<std::uint16_t>(r.bottom - r.top)});
        // Rectangles (16, 8)–(24, 16) and (40, 24)–(48, 32) give the box (16, 8)–(48, 32); the
        // clip keeps the put from touching the window between them.
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    }
    // Rows of tiles, left to right: bands the server need not sort.
    xcb_set_clip_rectangles(m_conn, XCB_CLIP_ORDERING_YX_BANDED, m_gc, 0, 0,
                            static_cast<std::uint32_t>(m_clip.size()), m_clip.data());
    const auto w = static_cast<std::uint16_t>(box.right - box.left);
    const auto h = static_cast<std::uint16_t>(box.bottom - box.top);
    // Source and target offsets are equal, as image and window share one coordinate system.
    xcb_shm_put_image(m_conn, m_window, m_gc, static_cast<std::uint16_t>(m_width),
                      static_cast<std::uint16_t>(m_height), static_cast<std::uint16_t>(box.left),
                      static_cast<std::uint16_t>(box.top), w, h,
                      static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top), 24,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, 0);
    xcb_flush(m_conn);
}

int ShmWindow::HandleEvents() {
    int keys = 0;
    m_exposed.clear();
    // Null means an empty queue or a lost connection, which the check after the loop tells apart.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn)) {
        // The top bit marks events sent by another client; without it they match the same cases.
        switch (event->response_type & 0x7f) {
            case XCB_EXPOSE: {
                const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
                // Width to exclusive right edge: x = 8 and width 16 give 24.
                m_exposed.push_back({e->x, e->y, e->x + e->width, e->y + e->height});
                break;
            }
            case XCB_KEY_PRESS:
                ++keys;
                break;
            default:
                break;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_conn) != 0) return -1;
    // All exposures drained above go out in one put, and none sends nothing.
    Present(m_exposed);
    return keys;
}
