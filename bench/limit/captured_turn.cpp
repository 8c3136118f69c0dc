// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/limit/captured_turn.h"

#include <algorithm>

#include "bench/limit/limit_ticks.h"
#include "model/animation.h"

namespace {

int Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

CapturedTurn::CapturedTurn(int width, int height) : width_(width) {
    const std::size_t size = static_cast<std::size_t>(width) * height;
    std::vector<std::uint32_t> image(size);
    std::vector<std::uint32_t> before(size);
    LimitPicture picture(image.data(), width, height);
    // Position 0 follows the wrap at kAngleWrap.
    picture.Show(PoseAt(kAngleWrap));
    std::vector<int> changed;
    for (int angle = 0; angle <= kAngleWrap; angle += kAngleStep) {
        before = image;
        Tick tick{tiles_.size(), tiles_.size()};
        int differ = 0;
        for (const PixelRect& run : picture.Move(PoseAt(angle))) {
            for (int left = run.left; left < run.right;) {
                const int right =
                    std::min(run.right, (left / LimitPicture::kTile + 1) * LimitPicture::kTile);
                const PixelRect tile{left, run.top, right, run.bottom};
                bool differs = false;
                for (int y = tile.top; y < tile.bottom; ++y) {
                    for (int x = tile.left; x < tile.right; ++x) {
                        const std::size_t i = static_cast<std::size_t>(y) * width + x;
                        if (image[i] != before[i]) {
                            differs = true;
                            ++differ;
                        }
                    }
                }
                if (differs) {
                    tiles_.push_back({tile, pixels_.size()});
                    for (int y = tile.top; y < tile.bottom; ++y) {
                        const std::uint32_t* row =
                            image.data() + static_cast<std::size_t>(y) * width;
                        pixels_.insert(pixels_.end(), row + tile.left, row + tile.right);
                    }
                }
                left = right;
            }
        }
        tick.endTile = tiles_.size();
        ticks_.push_back(tick);
        changed.push_back(differ);
    }
    medianPixelsChanged_ = Median(changed);
    runs_.reserve(tiles_.size());
}

int CapturedTurn::MedianTiles() const {
    std::vector<int> counts;
    for (const Tick& t : ticks_) counts.push_back(static_cast<int>(t.endTile - t.firstTile));
    return Median(counts);
}

const std::vector<PixelRect>& CapturedTurn::Replay(int anglePosition, std::uint32_t* pixels) {
    runs_.clear();
    const auto index = static_cast<std::size_t>(anglePosition / kAngleStep);
    if (anglePosition % kAngleStep != 0 || index >= ticks_.size()) return runs_;
    for (std::size_t k = ticks_[index].firstTile; k < ticks_[index].endTile; ++k) {
        const Tile& tile = tiles_[k];
        const int w = tile.rect.right - tile.rect.left;
        const std::uint32_t* from = pixels_.data() + tile.firstPixel;
        for (int y = tile.rect.top; y < tile.rect.bottom; ++y, from += w) {
            std::copy(from, from + w,
                      pixels + static_cast<std::size_t>(y) * width_ + tile.rect.left);
        }
        // Tiles come row by row, left to right: a tile right after the last run extends it.
        if (!runs_.empty() && runs_.back().top == tile.rect.top &&
            runs_.back().right == tile.rect.left) {
            runs_.back().right = tile.rect.right;
        } else {
            runs_.push_back(tile.rect);
        }
    }
    return runs_;
}
