// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/gif_animation.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "tools/quantiser_threads.h"

namespace {

constexpr std::uint32_t kRgbMask = 0xffffff;
constexpr int kMaxColours = 256;
// The screen's background, an index into its table of greys.
constexpr int kWhiteLevel = 255;
// Marks, among a frame's pixels, one that is the same as in the frame before.
constexpr std::uint8_t kUnchanged = 1;
// libimagequant's speed, 1 (slowest) to 10.
constexpr int kQuantiserSpeed = 10;

// What one frame's rectangle is written as.
struct FrameImage {
    std::vector<GifColorType> palette;  // empty for the screen's table of greys
    std::vector<GifPixelType> indices;  // one per pixel of the rectangle, row by row
    int transparent = NO_TRANSPARENT_COLOR;
};

GifColorType gifColour(std::uint32_t colour) {
    return {static_cast<GifByteType>(colour >> 16), static_cast<GifByteType>(colour >> 8),
            static_cast<GifByteType>(colour)};
}

bool sameColour(std::uint32_t a, std::uint32_t b) {
    return ((a ^ b) & kRgbMask) == 0;
}

bool isGrey(std::uint32_t colour) {
    const std::uint32_t blue = colour & 0xff;
    return (colour >> 8 & 0xff) == blue && (colour >> 16 & 0xff) == blue;
}

// Greys index the screen's colour table, whose entry n is grey level n. The transparent index
// is a level that no changed pixel shows; where they show all 256, the unchanged pixels are
// written in their own greys.
bool greyImage(std::span<const std::uint32_t> area, std::span<const std::uint8_t> changed,
               FrameImage& image) {
    std::array<bool, kMaxColours> used{};
    bool anyUnchanged = false;
    image.indices.resize(area.size());
    for (std::size_t i = 0; i < area.size(); ++i) {
        if (changed[i] == kUnchanged) {
            anyUnchanged = true;
        } else if (isGrey(area[i])) {
            image.indices[i] = static_cast<GifPixelType>(area[i] & 0xff);
            used[area[i] & 0xff] = true;
        } else {
            return false;
        }
    }
    const auto unused = std::find(used.begin(), used.end(), false);
    if (anyUnchanged && unused != used.end()) {
        image.transparent = static_cast<int>(unused - used.begin());
    }
    for (std::size_t i = 0; anyUnchanged && i < area.size(); ++i) {
        if (changed[i] != kUnchanged) {
            continue;
        }
        if (image.transparent != NO_TRANSPARENT_COLOR) {
            image.indices[i] = static_cast<GifPixelType>(image.transparent);
        } else if (isGrey(area[i])) {
            image.indices[i] = static_cast<GifPixelType>(area[i] & 0xff);
        } else {
            return false;
        }
    }
    return true;
}

// The distinct colours of the changed pixels, in ascending order.
std::vector<std::uint32_t> changedColours(std::span<const std::uint32_t> area,
                                          std::span<const std::uint8_t> changed) {
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i < area.size(); ++i) {
        if (changed[i] != kUnchanged) {
            colours.push_back(area[i]);
        }
    }
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

// The exact colours in a table of the frame's own, if they fit: with a transparent index for
// the unchanged pixels when the changed ones leave room, otherwise with every pixel of the
// rectangle in its own colour.
bool exactImage(std::span<const std::uint32_t> area, std::span<const std::uint8_t> changed,
                const std::vector<std::uint32_t>& colours, FrameImage& image) {
    if (colours.size() > kMaxColours) {
        return false;
    }
    const bool anyUnchanged =
        std::find(changed.begin(), changed.end(), kUnchanged) != changed.end();
    if (anyUnchanged && colours.size() < kMaxColours) {
        image.transparent = static_cast<int>(colours.size());
    }
    image.indices.resize(area.size());
    for (std::size_t i = 0; i < area.size(); ++i) {
        if (changed[i] == kUnchanged && image.transparent != NO_TRANSPARENT_COLOR) {
            image.indices[i] = static_cast<GifPixelType>(image.transparent);
            continue;
        }
        const auto found = std::lower_bound(colours.begin(), colours.end(), area[i]);
        if (found == colours.end() || *found != area[i]) {
            return false;
        }
        image.indices[i] = static_cast<GifPixelType>(found - colours.begin());
    }
    for (const std::uint32_t colour : colours) {
        image.palette.push_back(gifColour(colour));
    }
    if (image.transparent != NO_TRANSPARENT_COLOR) {
        image.palette.push_back({0, 0, 0});
    }
    return true;
}

struct QuantiserDeleter {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image* image) const { liq_image_destroy(image); }
    void operator()(liq_result* result) const { liq_result_destroy(result); }
    void operator()(liq_histogram* histogram) const { liq_histogram_destroy(histogram); }
};
template <class T>
using QuantiserPtr = std::unique_ptr<T, QuantiserDeleter>;

liq_color quantiserColour(std::uint32_t colour, bool opaque) {
    return {static_cast<unsigned char>(colour >> 16), static_cast<unsigned char>(colour >> 8),
            static_cast<unsigned char>(colour), static_cast<unsigned char>(opaque ? 255 : 0)};
}

// Up to 256 colours chosen by libimagequant, without dithering, so that every pixel takes its
// nearest palette colour. The palette is made from the distinct colours each counted once: by
// how often they occur, the many pixels of white and of the pure pens would crowd out the
// rare blends where strokes cross, which then end up far off (measured: 18 levels at most
// instead of 5 at the default size, 30 instead of 4 at 4000 × 2500). Unchanged pixels go in
// fully transparent, which the quantiser keeps apart in one transparent entry of their own.
void quantisedImage(std::span<const std::uint32_t> area, std::span<const std::uint8_t> changed,
                    const std::vector<std::uint32_t>& colours, int width, int height,
                    FrameImage& image) {
    std::vector<liq_color> rgba(area.size());
    bool anyUnchanged = false;
    for (std::size_t i = 0; i < area.size(); ++i) {
        const bool keep = changed[i] != kUnchanged;
        rgba[i] = quantiserColour(keep ? area[i] : 0, keep);
        anyUnchanged = anyUnchanged || !keep;
    }
    std::vector<liq_histogram_entry> entries;
    entries.reserve(colours.size() + 1);
    for (const std::uint32_t colour : colours) {
        entries.push_back({quantiserColour(colour, true), 1});
    }
    if (anyUnchanged) {
        entries.push_back({quantiserColour(0, false), 1});
    }
    quantiseOnTheCallingThread();
    const QuantiserPtr<liq_attr> attr(liq_attr_create());
    // The fastest setting skips the refinement that lowers the mean error at the cost of the
    // worst pixels, and takes a third of the time.
    if (!attr || liq_set_max_colors(attr.get(), kMaxColours) != LIQ_OK ||
        liq_set_speed(attr.get(), kQuantiserSpeed) != LIQ_OK) {
        throw std::runtime_error("the quantiser could not be set up");
    }
    const QuantiserPtr<liq_histogram> histogram(liq_histogram_create(attr.get()));
    const QuantiserPtr<liq_image> input(
        liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
    liq_result* raw = nullptr;
    if (!histogram || !input ||
        liq_histogram_add_colors(histogram.get(), attr.get(), entries.data(),
                                 static_cast<int>(entries.size()), 0) != LIQ_OK ||
        liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) {
        throw std::runtime_error("the quantiser failed on a frame");
    }
    const QuantiserPtr<liq_result> result(raw);
    liq_set_dithering_level(result.get(), 0);
    image.indices.resize(area.size());
    if (liq_write_remapped_image(result.get(), input.get(), image.indices.data(),
                                 image.indices.size()) != LIQ_OK) {
        throw std::runtime_error("the quantiser could not map a frame");
    }
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        image.palette.push_back({c.r, c.g, c.b});
        if (c.a == 0) {
            image.transparent = static_cast<int>(i);
        }
    }
}

// Frames are drawn over what was shown before, so unchanged pixels can stay transparent.
std::array<GifByteType, 4> graphicControl(int delay, int transparent) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    std::array<GifByteType, 4> bytes{};
    EGifGCBToExtension(&control, bytes.data());
    return bytes;
}

int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

}  // namespace

GifAnimation::GifAnimation(int width, int height, int delay)
    : m_width(width), m_height(height), m_delay(delay) {
    if (width < 1 || width > kMaxGifSide || height < 1 || height > kMaxGifSide) {
        throw std::runtime_error("a GIF's sides are 1 to 65535 pixels, not " +
                                 std::to_string(width) + "x" + std::to_string(height));
    }
    int error = 0;
    m_gif = EGifOpen(&m_bytes, appendBytes, &error);
    if (m_gif == nullptr) {
        throw std::runtime_error(GifErrorString(error));
    }
    // A constructor that throws runs no destructor: the handle is closed here.
    try {
        start();
    } catch (...) {
        EGifCloseFile(m_gif, nullptr);
        m_gif = nullptr;
        throw;
    }
}

void GifAnimation::start() {
    EGifSetGifVersion(m_gif, true);
    std::array<GifColorType, kMaxColours> greys{};
    for (std::size_t level = 0; level < greys.size(); ++level) {
        const auto value = static_cast<GifByteType>(level);
        greys[level] = {value, value, value};
    }
    ColorMapObject* screenColours = GifMakeMapObject(kMaxColours, greys.data());
    const int described = screenColours == nullptr ? GIF_ERROR
                                                   : EGifPutScreenDesc(m_gif, m_width, m_height, 8,
                                                                       kWhiteLevel, screenColours);
    GifFreeMapObject(screenColours);
    check(described);
    // NETSCAPE2.0: sub-block 1 with a loop count of 0, which repeats forever.
    static constexpr GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                                   'P', 'E', '2', '.', '0'};
    static constexpr GifByteType kLoopForever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(m_gif, sizeof kApplication, kApplication));
    check(EGifPutExtensionBlock(m_gif, sizeof kLoopForever, kLoopForever));
    check(EGifPutExtensionTrailer(m_gif));
}

GifAnimation::~GifAnimation() {
    if (m_gif != nullptr) {
        EGifCloseFile(m_gif, nullptr);
    }
}

void GifAnimation::check(int result) const {
    if (result == GIF_ERROR) {
        throw std::runtime_error(GifErrorString(m_gif->Error));
    }
}

GifAnimation::Rectangle GifAnimation::changedRectangle(
    std::span<const std::uint32_t> pixels) const {
    if (m_previous.empty()) {
        return {0, 0, m_width, m_height};
    }
    const auto w = static_cast<std::size_t>(m_width);
    int left = m_width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        const auto row = pixels.subspan(w * static_cast<std::size_t>(y), w);
        const auto before = std::span(m_previous).subspan(w * static_cast<std::size_t>(y), w);
        const auto first = std::mismatch(row.begin(), row.end(), before.begin(), sameColour);
        if (first.first == row.end()) {
            continue;
        }
        const auto last = std::mismatch(row.rbegin(), row.rend(), before.rbegin(), sameColour);
        left = std::min(left, static_cast<int>(first.first - row.begin()));
        right = std::max(right, static_cast<int>(row.rend() - last.first) - 1);
        top = top < 0 ? y : top;
        bottom = y;
    }
    // A frame like the one before still takes its turn on screen: one transparent pixel.
    if (top < 0) {
        return {0, 0, 1, 1};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

void GifAnimation::addFrame(std::span<const std::uint32_t> pixels) {
    if (pixels.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {
        throw std::runtime_error("a frame of the wrong size");
    }
    writeFrame(changedRectangle(pixels), pixels);
    m_previous.assign(pixels.begin(), pixels.end());
}

void GifAnimation::writeFrame(const Rectangle& r, std::span<const std::uint32_t> pixels) {
    const auto count = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
    std::vector<std::uint32_t> area(count);
    std::vector<std::uint8_t> changed(count, 0);
    for (int y = 0; y < r.height; ++y) {
        const std::size_t from =
            static_cast<std::size_t>(r.top + y) * static_cast<std::size_t>(m_width) +
            static_cast<std::size_t>(r.left);
        for (int x = 0; x < r.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) +
                                  static_cast<std::size_t>(x);
            area[i] = pixels[from + static_cast<std::size_t>(x)] & kRgbMask;
            if (!m_previous.empty() &&
                sameColour(area[i], m_previous[from + static_cast<std::size_t>(x)])) {
                changed[i] = kUnchanged;
            }
        }
    }
    FrameImage image;
    if (!greyImage(area, changed, image)) {
        const std::vector<std::uint32_t> colours = changedColours(area, changed);
        image = FrameImage{};
        if (!exactImage(area, changed, colours, image)) {
            image = FrameImage{};
            quantisedImage(area, changed, colours, r.width, r.height, image);
        }
    }
    ColorMapObject* map = nullptr;
    if (!image.palette.empty()) {
        // A colour table holds a power of two entries, at least two.
        const int bits = std::max(1, GifBitSize(static_cast<int>(image.palette.size())));
        image.palette.resize(std::size_t{1} << bits, GifColorType{0, 0, 0});
        map = GifMakeMapObject(1 << bits, image.palette.data());
        if (map == nullptr) {
            throw std::runtime_error("out of memory for a colour table");
        }
    }
    const std::array<GifByteType, 4> control = graphicControl(m_delay, image.transparent);
    const int put = EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, control.size(), control.data());
    const int described =
        put == GIF_ERROR ? GIF_ERROR
                         : EGifPutImageDesc(m_gif, r.left, r.top, r.width, r.height, false, map);
    if (map != nullptr) {
        GifFreeMapObject(map);
    }
    check(described);
    // Row by row: a whole rectangle of 65535 x 65535 holds more pixels than an int counts.
    for (int y = 0; y < r.height; ++y) {
        check(EGifPutLine(
            m_gif,
            image.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width),
            r.width));
    }
}

std::string GifAnimation::finish() {
    int error = 0;
    const int closed = EGifCloseFile(m_gif, &error);
    m_gif = nullptr;
    if (closed == GIF_ERROR) {
        throw std::runtime_error(GifErrorString(error));
    }
    return std::move(m_bytes);
}
