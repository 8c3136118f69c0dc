// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// StrokeMasks: the coverage of strokes a window keeps drawing in the same place.
#pragma once

#include <QRect>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

#include "paint/display_item.h"
#include "paint/mask_target.h"

class QRegion;

namespace velto::qt {

/// Lines and dots that a window's frames stroke again and again in the same place (the
/// supports, the fixed pivots, wherever a moving link's damage touches them) are stroked
/// once by the toolkit's rasteriser, on white, and kept as the coverage it gave each pixel;
/// after that each is blended straight into the frame from its mask, with the arithmetic
/// the rasteriser's solid fill uses (Qt's source-over of an opaque colour at a coverage), so
/// the pixels are the ones stroking it gives. A stroke gets a mask when it is stroked in two
/// frames running; at most kMaxMasks are kept, the one unused longest making way for a new
/// one, and none that the frame being drawn has used; when their room is full, all start
/// again. Their memory is taken once, when the window is made, and its pages only as masks
/// are drawn into it: ticks allocate nothing.
class StrokeMasks {
public:
    /// No mask is kept for a stroke whose bounds hold more pixels than this.
    static constexpr int kMaxMaskPixels = 64 * 64;
    /// At most this many masks are kept.
    static constexpr std::size_t kMaxMasks = 24;

    StrokeMasks();

    /// Starts drawing a new frame.
    void nextFrame();

    /// Draws a line or a dot into target within region (window pixels) from its mask, making
    /// the mask if the stroke was stroked the frame before. False, having drawn nothing, when
    /// the item is to be stroked: the first time it is seen, or not a stroke a mask can hold.
    bool draw(const DisplayItem& item, const MaskTarget& target, const QRegion& region);

    /// How many masks are kept.
    std::size_t size() const { return m_masks.size(); }

private:
    struct Mask {
        DisplayItem item;
        uchar* coverage = nullptr;  // bounds' width × height, row by row
        std::uint64_t lastUsed = 0;
    };

    Mask* find(const DisplayItem& item);
    bool strokedLastFrame(const DisplayItem& item) const;
    Mask* make(const DisplayItem& item);
    static void blend(const Mask& mask, const MaskTarget& target, const QRegion& region);

    // A stroke drawn at four bytes a pixel, then every mask's coverage at one.
    std::unique_ptr<uchar[]> m_memory;
    std::size_t m_coverageUsed = 0;
    std::vector<Mask> m_masks;
    std::vector<DisplayItem> m_strokedLastFrame;
    std::vector<DisplayItem> m_strokedThisFrame;
    std::uint64_t m_frame = 0;
};

}  // namespace velto::qt
