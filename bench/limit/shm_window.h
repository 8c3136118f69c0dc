// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// ShmWindow: a bare X window whose pixels live in shared memory (xcb, MIT-SHM).
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "bench/limit/limit_picture.h"

/// A top-level window of a fixed size and a 32-bit image of it in a shared memory segment the
/// X server reads from: presenting a set of rectangles is one clip list and one ShmPutImage of
/// their bounding box, sent without waiting for a reply.
class ShmWindow {
public:
    /// Connects to $DISPLAY and maps a window titled title; check Ok() before use.
    ShmWindow(int width, int height, const char* title);
    ~ShmWindow();
    ShmWindow(const ShmWindow&) = delete;
    ShmWindow& operator=(const ShmWindow&) = delete;

    /// True when connected, on a 24-bit TrueColor screen with MIT-SHM.
    bool Ok() const { return ok_; }
    /// The image, width × height pixels, rows of width × 4 bytes.
    std::uint32_t* Pixels() const { return pixels_; }
    /// The connection's file descriptor, to wait on.
    int Fd() const { return xcb_get_file_descriptor(conn_); }

    /// Copies the rectangles from the image to the window, in one request after their clip.
    void Present(const std::vector<PixelRect>& rects);
    /// Handles what the server sent: exposures are presented again. Returns the number of key
    /// presses among the events, or -1 once the connection is lost.
    int HandleEvents();

private:
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_gcontext_t gc_ = 0;
    xcb_shm_seg_t segment_ = 0;
    int shmId_ = -1;
    std::uint32_t* pixels_ = nullptr;
    int width_;
    int height_;
    bool ok_ = false;
    std::vector<xcb_rectangle_t> clip_;
    std::vector<PixelRect> exposed_;
};
