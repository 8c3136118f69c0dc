// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// What tests of drawing into a frame image draw over and clip to.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include "platform/qt/paint/display_list.h"

/// An image of size in colours that vary from pixel to pixel, so that a blend over it shows.
inline QImage VariedBackground(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb((240 - x) & 0xff, (100 + y) & 0xff, (x * 7 + y * 3) & 0xff));
        }
    }
    return image;
}

/// Every other 8 × 8 tile of an image of size, as a window's damage is, with the image's
/// first pixel at origin.
inline QRegion EveryOtherTile(QSize size, QPoint origin) {
    QRegion region;
    for (int y = 0; y < size.height(); y += 8) {
        for (int x = (y / 8) % 2 * 8; x < size.width(); x += 16) region += QRect(x, y, 8, 8);
    }
    return region.translated(origin);
}

/// list stroked by Qt over VariedBackground(size) within region, the image's first pixel being
/// the window's origin: what a replay without the frame image's own drawing gives.
inline QImage StrokedByQt(const velto::qt::DisplayList& list, QSize size, QPoint origin,
                          const QRegion& region) {
    QImage image = VariedBackground(size);
    QPainter painter(&image);
    painter.translate(-origin);
    painter.setClipRegion(region);
    list.replay(painter, region);
    return image;
}
