// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Build tool, run on the build machine: writes the Windows program's resources from the
// program's own tables, so that res/ stays their one source.
// Usage: make_windows_resources ICO RC MANIFEST [PNG...]
// - ICO: icon IDR_MAINFRAME as an icon file, one 16-colour image with its transparency mask
//   for each of the icon's images, then each PNG (a square true-colour image with alpha) as
//   it is.
// - RC: the resource script windres compiles: the icon (from ICO), the string table, the
//   version block, and MANIFEST as the program's manifest.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "res/resources.h"
#include "res/version_block.h"
#include "res/windows/icon_rows.h"

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// One image as an icon file holds it: a BITMAPINFOHEADER of twice the height (colours, then
// mask), the 16-colour palette, the 4-bit colour rows and the 1-bit mask rows, both bottom-up
// and padded to four bytes. A transparent pixel is colour 0 with its mask bit set.
std::vector<std::uint8_t> IconImageBytes(const IconImage& image) {
    const int colourStride = (image.width * 4 + 31) / 32 * 4;
    const int maskStride = (image.width + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(image.width));
    PutU32(out, static_cast<std::uint32_t>(image.height * 2));
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, 0);  // BI_RGB
    PutU32(out, static_cast<std::uint32_t>((colourStride + maskStride) * image.height));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 16);  // colours used
    PutU32(out, 0);
    for (const std::uint32_t rgb : image.palette) {
        out.insert(out.end(), {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                               static_cast<std::uint8_t>(rgb >> 16), 0});
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(colourStride), 0);
        for (int x = 0; x < image.width; ++x) {
            const int index = IconPaletteIndex(image, x, y);
            const auto nibble = static_cast<std::uint8_t>(index < 0 ? 0 : index);
            row[static_cast<std::size_t>(x / 2)] |= x % 2 == 0 ? nibble << 4 : nibble;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < image.width; ++x) {
            if (IconPaletteIndex(image, x, y) < 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// One image of an icon file: its size, its colours (0 for true colour) and bits per pixel,
// and its bytes as the file holds them.
struct IconFileImage {
    int size;
    int colours;
    int bitsPerPixel;
    std::vector<std::uint8_t> bytes;
};

// A square PNG's side, read from its IHDR chunk; 0 if the bytes are no PNG.
int PngSide(const std::vector<std::uint8_t>& png) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin()))
        return 0;
    const auto be32 = [&](std::size_t at) {
        return static_cast<int>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    };
    const int width = be32(16);
    return width == be32(20) ? width : 0;
}

// An icon file: its directory, one entry per image, then the images. A PNG image (Windows
// Vista and later read them) is stored as it is; a side of 256 is written as 0.
std::vector<std::uint8_t> IconFile(const std::vector<IconFileImage>& images) {
    std::vector<std::uint8_t> out;
    PutU16(out, 0);
    PutU16(out, 1);  // an icon, not a cursor
    PutU16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const IconFileImage& image : images) {
        out.push_back(static_cast<std::uint8_t>(image.size & 0xFF));
        out.push_back(static_cast<std::uint8_t>(image.size & 0xFF));
        out.push_back(static_cast<std::uint8_t>(image.colours));
        out.push_back(0);
        PutU16(out, 1);  // planes
        PutU16(out, static_cast<std::uint32_t>(image.bitsPerPixel));
        PutU32(out, static_cast<std::uint32_t>(image.bytes.size()));
        PutU32(out, offset);
        offset += static_cast<std::uint32_t>(image.bytes.size());
    }
    for (const IconFileImage& image : images)
        out.insert(out.end(), image.bytes.begin(), image.bytes.end());
    return out;
}

// A string as a resource script writes it: in double quotes, a quote doubled.
std::string RcString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        if (c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

std::string VersionNumbers(const std::array<std::uint16_t, 4>& parts) {
    return std::to_string(parts[0]) + "," + std::to_string(parts[1]) + "," +
           std::to_string(parts[2]) + "," + std::to_string(parts[3]);
}

std::string ResourceScript(const std::string& icoPath, const std::string& manifestPath) {
    const VersionBlock& v = kVersionBlock;
    std::ostringstream rc;
    rc << "// Made by make_windows_resources from res/; do not edit.\n"
       << "LANGUAGE " << (v.translationLanguage & 0x3FF) << ", " << (v.translationLanguage >> 10)
       << "\n\n"
       << IDR_MAINFRAME << " ICON " << RcString(icoPath) << "\n\n"
       << "STRINGTABLE\nBEGIN\n";
    for (const StringResource& string : kStringTable) {
        rc << "    " << string.id << ", " << RcString(string.text) << "\n";
    }
    rc << "END\n\n"
       << "1 VERSIONINFO\n"
       << "FILEVERSION " << VersionNumbers(v.fileVersion) << "\n"
       << "PRODUCTVERSION " << VersionNumbers(v.productVersion) << "\n"
       << "FILEFLAGSMASK " << Hex(v.flagsMask) << "\n"
       << "FILEFLAGS " << Hex(v.flags) << "\n"
       << "FILEOS " << Hex(v.fileOs) << "\n"
       << "FILETYPE " << Hex(v.fileType) << "\n"
       << "FILESUBTYPE " << Hex(v.fileSubtype) << "\n"
       << "BEGIN\n"
       << "    BLOCK \"StringFileInfo\"\n    BEGIN\n"
       << "        BLOCK " << RcString(v.stringTable) << "\n        BEGIN\n";
    for (const VersionString& string : v.strings) {
        rc << "            VALUE " << RcString(string.key) << ", " << RcString(string.value)
           << "\n";
    }
    rc << "        END\n    END\n"
       << "    BLOCK \"VarFileInfo\"\n    BEGIN\n"
       << "        VALUE \"Translation\", " << Hex(v.translationLanguage) << ", "
       << Hex(v.translationCodePage) << "\n"
       << "    END\n"
       << "END\n\n"
       // The manifest of a program: resource 1 of type RT_MANIFEST (24).
       << "1 24 " << RcString(manifestPath) << "\n";
    return rc.str();
}

bool WriteFile(const char* path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_windows_resources: cannot write %s\n", path);
        std::remove(path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "make_windows_resources: usage: make_windows_resources ICO RC "
                     "MANIFEST [PNG...]\n");
        return 2;
    }
    // The table's 16-colour images, then the larger ones in true colour, each a square PNG.
    std::vector<IconFileImage> images;
    for (const IconImage& image : kMainFrameIcon.images)
        images.push_back({image.width, 16, 4, IconImageBytes(image)});
    for (int i = 4; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        const int side = PngSide(png);
        if (side < 1 || side > 256) {
            std::fprintf(stderr, "make_windows_resources: %s is no square PNG of 1 to 256 px\n",
                         argv[i]);
            return 1;
        }
        images.push_back({side, 0, 32, std::move(png)});
    }
    const std::vector<std::uint8_t> ico = IconFile(images);
    const std::string rc = ResourceScript(argv[1], argv[3]);
    return WriteFile(argv[1], {reinterpret_cast<const char*>(ico.data()), ico.size()}) &&
                   WriteFile(argv[2], rc)
               ? 0
               : 1;
}
