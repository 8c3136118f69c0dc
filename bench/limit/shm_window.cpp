// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/limit/shm_window.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

ShmWindow::ShmWindow(int width, int height, const char* title) : width_(width), height_(height) {
    conn_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn_) != 0) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
    if (screen->root_depth != 24) return;
    xcb_shm_query_version_reply_t* shm =
        xcb_shm_query_version_reply(conn_, xcb_shm_query_version(conn_), nullptr);
    if (shm == nullptr) return;
    std::free(shm);

    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    shmId_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shmId_ < 0) return;
    void* at = shmat(shmId_, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) return;
    pixels_ = static_cast<std::uint32_t*>(at);
    segment_ = xcb_generate_id(conn_);
    xcb_shm_attach(conn_, segment_, static_cast<std::uint32_t>(shmId_), 0);

    window_ = xcb_generate_id(conn_);
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(conn_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(std::strlen(title)), title);
    gc_ = xcb_generate_id(conn_);
    xcb_create_gc(conn_, gc_, window_, 0, nullptr);
    xcb_map_window(conn_, window_);
    xcb_flush(conn_);
    clip_.reserve(static_cast<std::size_t>(width / LimitPicture::kTile + 1) *
                  (height / LimitPicture::kTile + 1));
    exposed_.reserve(16);
    ok_ = true;
}

ShmWindow::~ShmWindow() {
    if (segment_ != 0) xcb_shm_detach(conn_, segment_);
    if (conn_ != nullptr) xcb_disconnect(conn_);
    if (pixels_ != nullptr) shmdt(pixels_);
    if (shmId_ >= 0) shmctl(shmId_, IPC_RMID, nullptr);
}

void ShmWindow::Present(const std::vector<PixelRect>& rects) {
    if (rects.empty()) return;
    clip_.clear();
    PixelRect box = rects.front();
    for (const PixelRect& r : rects) {
        clip_.push_back({static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                         static_cast<std::uint16_t>(r.right - r.left),
                         static_cast<std::uint16_t>(r.bottom - r.top)});
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    }
    // Rows of tiles, left to right: bands the server need not sort.
    xcb_set_clip_rectangles(conn_, XCB_CLIP_ORDERING_YX_BANDED, gc_, 0, 0,
                            static_cast<std::uint32_t>(clip_.size()), clip_.data());
    const auto w = static_cast<std::uint16_t>(box.right - box.left);
    const auto h = static_cast<std::uint16_t>(box.bottom - box.top);
    xcb_shm_put_image(conn_, window_, gc_, static_cast<std::uint16_t>(width_),
                      static_cast<std::uint16_t>(height_), static_cast<std::uint16_t>(box.left),
                      static_cast<std::uint16_t>(box.top), w, h,
                      static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top), 24,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
    xcb_flush(conn_);
}

int ShmWindow::HandleEvents() {
    int keys = 0;
    exposed_.clear();
    while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
        switch (event->response_type & 0x7f) {
            case XCB_EXPOSE: {
                const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
                exposed_.push_back({e->x, e->y, e->x + e->width, e->y + e->height});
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
    if (xcb_connection_has_error(conn_) != 0) return -1;
    Present(exposed_);
    return keys;
}
