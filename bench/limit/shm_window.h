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
    bool Ok() const { return m_ok; }
    /// The image, width × height pixels, rows of width × 4 bytes.
    std::uint32_t* Pixels() const { return m_pixels; }
    /// The connection's file descriptor, to wait on.
    int Fd() const { return xcb_get_file_descriptor(m_conn); }

    /// Copies the rectangles from the image to the window, in one request after their clip.
    void Present(const std::vector<PixelRect>& rects);
    /// Handles what the server sent: exposures are presented again. Returns the number of key
    /// presses among the events, or -1 once the connection is lost.
    int HandleEvents();

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_window = 0;
    xcb_gcontext_t m_gc = 0;
    xcb_shm_seg_t m_segment = 0;
    int m_shmId = -1;
    std::uint32_t* m_pixels = nullptr;
    int m_width;
    int m_height;
    bool m_ok = false;
    std::vector<xcb_rectangle_t> m_clip;
    std::vector<PixelRect> m_exposed;
};
