#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A decoded PNG: 8-bit RGB samples, row by row from the top.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  ///< width * height * 3 bytes.

    /// The red, green and blue of pixel (x, y), which must lie inside the image.
    std::array<std::uint8_t, 3> at(int x, int y) const;
};

/// Decodes a non-interlaced 8-bit greyscale, RGB or RGBA PNG (alpha is dropped); nullopt,
/// with the reason in `why`, for anything else or a damaged file.
std::optional<PngImage> readPng(std::string_view bytes, std::string& why);
