// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The program's version block: fixed part, one US English string table, the translation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "res/project_version.h"

/// One key of the version block's string table.
struct VersionString {
    std::string_view key;
    std::string_view value;
};

/// The version block.
struct VersionBlock {
    std::array<std::uint16_t, 4> fileVersion;
    std::array<std::uint16_t, 4> productVersion;
    std::uint32_t flagsMask;
    std::uint32_t flags;
    std::uint32_t fileOs;    ///< 4: 32-bit Windows
    std::uint32_t fileType;  ///< 1: an application
    std::uint32_t fileSubtype;
    std::uint64_t fileDate;
    std::string_view stringTable;          ///< language and code page, "040904B0"
    std::array<VersionString, 9> strings;  ///< in the block's order
    std::uint16_t translationLanguage;
    std::uint16_t translationCodePage;

    /// The value of key, or an empty view.
    constexpr std::string_view Find(std::string_view key) const {
        for (const auto& s : strings) {
            if (s.key == key) return s.value;
        }
        return {};
    }
};

/// The program's version block.
inline constexpr VersionBlock kVersionBlock{
    {VELTO_VERSION_MAJOR, VELTO_VERSION_MINOR, VELTO_VERSION_PATCH, VELTO_VERSION_TWEAK},
    {VELTO_VERSION_MAJOR, VELTO_VERSION_MINOR, VELTO_VERSION_PATCH, VELTO_VERSION_TWEAK},
    0x3F,
    0,
    4,
    1,
    0,
    0,
    "040904B0",
    {{
        {"CompanyName", ""},
        {"FileDescription", "Velto MFC Application"},
        {"FileVersion", VELTO_VERSION_COMMAS},
        {"InternalName", "Velto"},
        {"LegalCopyright", "Copyright (C) 2026 the Velto developers"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Velto.EXE"},
        {"ProductName", "Velto Application"},
        {"ProductVersion", VELTO_VERSION_COMMAS},
    }},
    0x0409,
    0x04B0,
};

/// The version as the project writes it, dotted.
inline constexpr std::string_view kVersionText = VELTO_VERSION_TEXT;
