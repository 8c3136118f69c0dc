// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// A damage of tiles for tests of drawing clipped to it.
#pragma once

#include <QPoint>
#include <QRegion>
#include <QSize>

/// Every other 8 × 8 tile of an image of size, as a window's damage is, with the image's
/// first pixel at origin.
inline QRegion EveryOtherTile(QSize size, QPoint origin) {
    QRegion region;
    for (int y = 0; y < size.height(); y += 8) {
        for (int x = (y / 8) % 2 * 8; x < size.width(); x += 16) region += QRect(x, y, 8, 8);
    }
    return region.translated(origin);
}
