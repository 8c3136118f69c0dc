// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/stroke_masks.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "paint/pixel_blend.h"

namespace velto::qt {

namespace {

bool IsStroke(const DisplayItem& item) {
    return item.kind == DisplayItem::Kind::Line || item.kind == DisplayItem::Kind::Dot;
}

// Where a stroke is drawn to be measured, four bytes a pixel.
constexpr std::size_t kStrokeBytes = StrokeMasks::kMaxMaskPixels * 4;
// Room for the masks' coverage: a few times what the picture's still strokes need.
constexpr std::size_t kCoverageBytes = 32 * 1024;

}  // namespace

StrokeMasks::StrokeMasks()
    // Not initialised, so that no page of it is touched before a mask is drawn there.
    : m_memory(std::make_unique_for_overwrite<uchar[]>(kStrokeBytes + kCoverageBytes)) {
    m_masks.reserve(kMaxMasks);
    m_strokedLastFrame.reserve(kMaxMasks);
    m_strokedThisFrame.reserve(kMaxMasks);
}

void StrokeMasks::nextFrame() {
    m_strokedLastFrame.swap(m_strokedThisFrame);
    m_strokedThisFrame.clear();
    ++m_frame;
}

bool StrokeMasks::draw(const DisplayItem& item, const MaskTarget& target, const QRegion& region) {
    // Near the image's edge the rasteriser clips the stroke where the mask would not.
    if (!IsStroke(item) || !target.area.contains(item.bounds) ||
        static_cast<qint64>(item.bounds.width()) * item.bounds.height() > kMaxMaskPixels) {
        return false;
    }
    Mask* mask = find(item);
    if (mask == nullptr) {
        if (!strokedLastFrame(item)) {
            if (m_strokedThisFrame.size() < kMaxMasks) m_strokedThisFrame.push_back(item);
            return false;
        }
        mask = make(item);
        if (mask == nullptr) return false;
    }
    mask->lastUsed = m_frame;
    blend(*mask, target, region);
    return true;
}

StrokeMasks::Mask* StrokeMasks::find(const DisplayItem& item) {
    const auto found = std::find_if(m_masks.begin(), m_masks.end(),
                                    [&](const Mask& mask) { return mask.item.sameDrawing(item); });
    return found == m_masks.end() ? nullptr : &*found;
}

bool StrokeMasks::strokedLastFrame(const DisplayItem& item) const {
    return std::any_of(m_strokedLastFrame.begin(), m_strokedLastFrame.end(),
                       [&](const DisplayItem& seen) { return seen.sameDrawing(item); });
}

StrokeMasks::Mask* StrokeMasks::make(const DisplayItem& item) {
    const QRect bounds = item.bounds;
    const int width = bounds.width();
    const int height = bounds.height();
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Coverage is laid one mask after another; a mask replaced leaves its bytes unused until
    // the room runs out, and then every mask starts again.
    if (m_coverageUsed + bytes > kCoverageBytes) {
        m_masks.clear();
        m_coverageUsed = 0;
    }
    Mask* slot = nullptr;
    if (m_masks.size() < kMaxMasks) {
        slot = &m_masks.emplace_back();
    } else {
        slot = &*std::min_element(m_masks.begin(), m_masks.end(), [](const Mask& a, const Mask& b) {
            return a.lastUsed < b.lastUsed;
        });
        // Masks this frame draws from stay: more strokes than masks are stroked.
        if (slot->lastUsed == m_frame) return nullptr;
    }
    slot->item = item;
    slot->coverage = m_memory.get() + kStrokeBytes + m_coverageUsed;
    m_coverageUsed += bytes;

    // Stroked in black on white as the replay strokes it, each pixel's coverage is what the
    // white lost: the fill leaves 255 × (255 − coverage) / 255, which rounds back exactly.
    {
        QImage image(m_memory.get(), width, height, width * 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, item.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.translate(-bounds.topLeft());
        if (item.kind == DisplayItem::Kind::Line) {
            painter.drawLine(item.a, item.b);
        } else {
            painter.drawPoint(item.a);
        }
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(m_memory.get());
    for (int i = 0, n = width * height; i < n; ++i) {
        slot->coverage[i] = static_cast<uchar>(255 - qBlue(pixels[i]));
    }
    return slot;
}

void StrokeMasks::blend(const Mask& mask, const MaskTarget& target, const QRegion& region) {
    const QRect bounds = mask.item.bounds;
    const std::uint32_t color = OpaquePixel(mask.item.color);
    for (const QRect& rect : region) {
        const QRect part = rect & bounds;
        if (part.isEmpty()) continue;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const uchar* coverage = mask.coverage +
                                    static_cast<std::size_t>(y - bounds.top()) * bounds.width() +
                                    (part.left() - bounds.left());
            auto* pixel = reinterpret_cast<std::uint32_t*>(target.bits + (y - target.area.top()) *
                                                                             target.bytesPerLine) +
                          (part.left() - target.area.left());
            for (int x = 0; x < part.width(); ++x, ++pixel) {
                const std::uint32_t k = coverage[x];
                if (k == 0) continue;
                *pixel = BlendOpaque(*pixel, color, k);
            }
        }
    }
}

}  // namespace velto::qt
