// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture's model-to-logical conversion (render/), for tests that also include
// <windows.h>, whose POINT and RECT the framework's own headers would meet.
#pragma once

/// A point in the picture's logical units (0.1 mm).
struct LogicalPoint {
    int x;
    int y;
};

/// A model point in logical units, as the picture converts it.
LogicalPoint PictureLogical(float x, float y);

/// A model point in logical units at `scale` times the picture's size, as the window draws
/// a fitted picture.
LogicalPoint PictureLogical(float x, float y, double scale);
