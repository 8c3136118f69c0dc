/*
 * Decodes a PNG held in memory into rows of three bytes per pixel, for non-interlaced images of
 * 8-bit grey, RGB or RGBA. One pass over the chunks takes the format from IHDR and gathers the
 * IDAT data, which is then inflated whole and unfiltered row by row, top to bottom, since a row
 * may be predicted from the one above. Failures return nullopt with the reason in why.
 */
#include "tests/tools/png_reader.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// The caller ensures four bytes from at. Without the unsigned cast, a byte of 0x80 or more could
// sign-extend over the higher ones; 00 00 02 A8 gives 680.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// Picks the neighbour closest to a + b - c, ties going to a, then b, as the format requires: 10,
// 20, 12 gives p = 18 and picks 20.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

}  // namespace

// x and y must lie inside the image, as nothing here checks them.
std::array<std::uint8_t, 3> PngImage::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::optional<PngImage> readPng(std::string_view bytes, std::string& why) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (!bytes.starts_with(kSignature)) {
        why = "no PNG signature";
        return std::nullopt;
    }
    PngImage image;
    int channels = 0;
    std::string compressed;
    // Twelve bytes frame each chunk's data: length, type and a trailing CRC, which is stepped
    // over.
    for (std::size_t at = kSignature.size(); at + 12 <= bytes.size();) {
        const std::size_t length = BigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size()) {
            why = "a chunk runs past the end";
            return std::nullopt;
        }
        const std::string_view data = bytes.substr(at + 8, length);
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian32(data, 0));
            image.height = static_cast<int>(BigEndian32(data, 4));
            const int depth = static_cast<std::uint8_t>(data[8]);
            const int colour = static_cast<std::uint8_t>(data[9]);
            const int interlace = static_cast<std::uint8_t>(data[12]);
            // Palette and grey-with-alpha images map to 0 and are refused below.
            channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
            if (depth != 8 || channels == 0 || interlace != 0) {
                why = "unsupported depth, colour type or interlace";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            // The IDAT chunks carry one zlib stream cut at arbitrary places, so they are joined
            // before inflating.
            compressed.append(data);
        }
        at += 12 + length;
    }
    if (channels == 0) {
        why = "no IHDR";
        return std::nullopt;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
    // Each row has a filter byte in front: 680 x 420 in RGB needs 2041 * 420 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                   compressed.size()) != Z_OK ||
        rawSize != raw.size()) {
        why = "the image data does not inflate to its size";
        return std::nullopt;
    }
    // The row above the first counts as zeros.
    std::vector<std::uint8_t> previous(stride, 0);
    std::vector<std::uint8_t> row(stride);
    image.rgb.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
        const int filter = line[0];
        if (filter > 4) {
            why = "unknown row filter";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            const int predictor = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? Paeth(a, b, c)
                                                : 0;
            // The sum wraps modulo 256, as the filters require: 200 + 100 gives 44.
            row[i] = static_cast<std::uint8_t>(line[1 + i] + predictor);
        }
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * channels;
            for (int k = 0; k < 3; ++k) {
                // Grey is repeated into all three channels; alpha is dropped.
                image.rgb.push_back(channels == 1 ? p[0] : p[k]);
            }
        }
        previous = row;
    }
    return image;
}
