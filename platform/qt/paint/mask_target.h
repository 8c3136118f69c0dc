// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// MaskTarget: the frame image's pixels, as what draws straight into them sees them.
#pragma once

#include <QRect>
#include <QtGlobal>

namespace velto::qt {

/// Where masks, cells and rasterised strokes are blended: an RGB32 image at a pixel ratio of 1
/// whose pixel (0, 0) is the window's device pixel origin, with nothing but a whole-pixel
/// translation between them.
struct MaskTarget {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QRect area;  ///< the window pixels the image holds
};

}  // namespace velto::qt
