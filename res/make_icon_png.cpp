// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Build tool: writes one image of the program icon as a PNG file, for the desktop's icon
// theme. Usage: make_icon_png SIZE FILE, SIZE one of the icon's image sizes (16, 32).
//
// The PNG is written uncompressed (stored deflate blocks), which keeps this tool free of
// any library; the images are a few kilobytes at most.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "res/resources.h"

namespace {

// Turns one image of the program icon into a PNG file. The main function picks the image by width,
// expands its character rows to RGBA bytes, wraps them in a zlib stream and frames the result in
// chunks, each closed by the checksum computed here. The whole file is built in memory before the
// output is opened, so a usage error leaves an existing file untouched.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Inverting on entry undoes the inversion on return, so passing an earlier result as crc
    // continues that checksum over further data.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG and the zlib trailer need: 32 becomes 00 00 00 20.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length. Exactly four characters are read from type.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, Crc32(body.data(), body.size()));
}

// A zlib stream of stored blocks.
std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
    // The two header bytes, read as the number 0x7801 = 30721, must be a multiple of 31, here 31 ×
    // 991; changing one means adjusting the other.
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t pos = 0;
    // Testing at the end gives empty input its one final block, without which the stream would be
    // incomplete.
    do {
        // A stored block keeps its length in 16 bits, hence the limit.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is followed by its complement, both low byte first. The 32-pixel image has 32
        // × (1 + 32 × 4) = 4128 = 0x1020 bytes, giving 20 10 DF EF.
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the uncompressed bytes, not over the block headers. Reducing at each step
    // keeps both sums below 65521, so each fits its 16-bit half of the trailer.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(z, (b << 16) | a);
    return z;
}

int PaletteIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // transparent
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "make_icon_png: usage: make_icon_png SIZE FILE\n");
        return 2;
    }
    // Text that is not a number gives 0, which matches no image and ends in the error below.
    const int size = std::atoi(argv[1]);
    const IconImage* image = nullptr;
    for (const IconImage& candidate : kMainFrameIcon.images) {
        if (candidate.width == size) image = &candidate;
    }
    if (image == nullptr) {
        std::fprintf(stderr, "make_icon_png: the icon has no %s-pixel image\n", argv[1]);
        return 2;
    }

    std::vector<std::uint8_t> raw;  // RGBA rows, each led by filter type 0
    for (const char* row : image->rows) {
        // Each row needs its own filter byte, so a row takes 1 + 4 × width bytes.
        raw.push_back(0);
        for (int x = 0; x < image->width; ++x) {
            const int index = PaletteIndex(row[x]);
            const std::uint32_t rgb =
                index < 0 ? 0 : image->palette[static_cast<std::size_t>(index)];
            raw.push_back(static_cast<std::uint8_t>(rgb >> 16));
            raw.push_back(static_cast<std::uint8_t>(rgb >> 8));
            raw.push_back(static_cast<std::uint8_t>(rgb));
            // Transparent pixels are written as black with alpha 0, all others as fully opaque.
            raw.push_back(index < 0 ? 0 : 255);
        }
    }

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image->width));
    PutU32(header, static_cast<std::uint32_t>(image->height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Zlib(raw));
    PutChunk(png, "IEND", {});

    // Binary mode keeps newline bytes in the image data from being translated on platforms that do
    // so.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so the test below also catches a write that fails only then. The
    // partial file is then removed.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_icon_png: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
