// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Where the pose tool's picture lies in an image of the window's size (device pixels): the
// insets the window's drawing area had at 96 dpi in DejaVu Sans 8 pt before the window took
// its frame's inside (render/picture_placement.h), kept so that the tool's pictures stay as
// they are.
#pragma once

/// Pixels the drawing area's left edge lies right of the client rectangle's.
inline constexpr int kDrawingAreaInsetLeft = 5;
/// Pixels the drawing area's top edge lies below the client rectangle's.
inline constexpr int kDrawingAreaInsetTop = 70;
/// Pixels the drawing area's right edge lies left of the client rectangle's.
inline constexpr int kDrawingAreaInsetRight = 100;
/// Pixels the drawing area's bottom edge lies above the client rectangle's.
inline constexpr int kDrawingAreaInsetBottom = 5;

/// The picture's width without --size. At 96 dpi the drawing reaches up to 667 px from the
/// left edge (the follower tip swung farthest right, ANGLE 57, LEN1 10, LEN2 25), past the
/// window's drawing area, so the default is wide enough for every slider setting.
inline constexpr int kDefaultPictureWidth = 680;
/// The picture's height without --size: the rocker pivot's support tops out 398 px above the
/// base line, which lies 5 px above the bottom edge.
inline constexpr int kDefaultPictureHeight = 420;

/// The part of the dialog's client rectangle (device pixels) that holds the picture; Rect is any
/// type with int members left, top, right and bottom, y growing downward.
template <class Rect>
constexpr Rect DrawingArea(Rect client) {
    Rect area = client;
    area.left += kDrawingAreaInsetLeft;
    area.top += kDrawingAreaInsetTop;
    area.right -= kDrawingAreaInsetRight;
    area.bottom -= kDrawingAreaInsetBottom;
    return area;
}
