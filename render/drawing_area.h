// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Where the picture lies in the main window's client area (device pixels), and so in a
// picture of the window's size: the window's layout, shared by the dialog and the pose tool.
#pragma once

/// Pixels the drawing area's left edge lies right of the client rectangle's.
inline constexpr int kDrawingAreaInsetLeft = 5;
/// Pixels the drawing area's top edge lies below the client rectangle's.
inline constexpr int kDrawingAreaInsetTop = 70;
/// Pixels the drawing area's right edge lies left of the client rectangle's.
inline constexpr int kDrawingAreaInsetRight = 100;
/// Pixels the drawing area's bottom edge lies above the client rectangle's.
inline constexpr int kDrawingAreaInsetBottom = 5;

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
