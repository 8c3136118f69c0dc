// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/limit/captured_turn.h"

#include <algorithm>

#include "bench/limit/limit_ticks.h"
#include "model/animation.h"

namespace {

// The vector comes by value, so sorting it leaves the caller's in tick order. An even count gives
// the upper of the two middle values: {1, 2, 3, 4} gives values[2] = 3.
int Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

// Compares the image before and after each Move(), looking only inside the runs it returns, since
// Move() writes nowhere else. Tiles and their pixels go into two flat vectors in the order
// Replay() reads them back.
CapturedTurn::CapturedTurn(int width, int height) : m_width(width) {
    const std::size_t size = static_cast<std::size_t>(width) * height;
    std::vector<std::uint32_t> image(size);
    std::vector<std::uint32_t> before(size);
    LimitPicture picture(image.data(), width, height);
    // Position 0 follows the wrap at kAngleWrap.
    picture.Show(PoseAt(kAngleWrap));
    std::vector<int> changed;
    for (int angle = 0; angle <= kAngleWrap; angle += kAngleStep) {
        // Copied, not swapped: picture holds the address of image's pixels.
        before = image;
        // An empty range at first, so a tick that changes nothing still gets an entry and m_ticks
        // stays indexed by position / step.
        Tick tick{m_tiles.size(), m_tiles.size()};
        int differ = 0;
        for (const PixelRect& run : picture.Move(PoseAt(angle))) {
            for (int left = run.left; left < run.right;) {
                // The next tile boundary: left = 13 gives (13 / 8 + 1) * 8 = 16. Runs cut by the
                // drawing area can start or end with a narrower tile.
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
                    // m_pixels.size() is where this tile's pixels will start, so it is read before
                    // they are appended.
                    m_tiles.push_back({tile, m_pixels.size()});
                    for (int y = tile.top; y < tile.bottom; ++y) {
                        const std::uint32_t* row =
                            image.data() + static_cast<std::size_t>(y) * width;
                        m_pixels.insert(m_pixels.end(), row + tile.left, row + tile.right);
                    }
                }
                left = right;
            }
        }
        tick.endTile = m_tiles.size();
        m_ticks.push_back(tick);
        changed.push_back(differ);
    }
    m_medianPixelsChanged = Median(changed);
    m_runs.reserve(m_tiles.size());
}

int CapturedTurn::MedianTiles() const {
    std::vector<int> counts;
    for (const Tick& t : m_ticks) counts.push_back(static_cast<int>(t.endTile - t.firstTile));
    return Median(counts);
}

// pixels must already hold the picture of the position before, since the tiles carry only what
// differs from it.
const std::vector<PixelRect>& CapturedTurn::Replay(int anglePosition, std::uint32_t* pixels) {
    m_runs.clear();
    const auto index = static_cast<std::size_t>(anglePosition / kAngleStep);
    // A negative multiple of the step turns into a huge index and is refused here too.
    if (anglePosition % kAngleStep != 0 || index >= m_ticks.size()) return m_runs;
    for (std::size_t k = m_ticks[index].firstTile; k < m_ticks[index].endTile; ++k) {
        const Tile& tile = m_tiles[k];
        const int w = tile.rect.right - tile.rect.left;
        const std::uint32_t* from = m_pixels.data() + tile.firstPixel;
        for (int y = tile.rect.top; y < tile.rect.bottom; ++y, from += w) {
            std::copy(from, from + w,
                      pixels + static_cast<std::size_t>(y) * m_width + tile.rect.left);
        }
        // Tiles come row by row, left to right: a tile right after the last run extends it.
        if (!m_runs.empty() && m_runs.back().top == tile.rect.top &&
            m_runs.back().right == tile.rect.left) {
            m_runs.back().right = tile.rect.right;
        } else {
            m_runs.push_back(tile.rect);
        }
    }
    return m_runs;
}
