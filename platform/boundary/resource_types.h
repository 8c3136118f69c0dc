// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Resources as plain data: dialog templates, strings and icons. The framework looks them up by
// identifier (resources.h); a port builds windows and icons from them.
#pragma once

#include <cstdint>
#include <span>

#include "win_types.h"

/// One control of a dialog template. Position and size are in dialog units.
struct DialogItemTemplate {
    const char* className;  ///< kButtonClass, kStaticClass or TRACKBAR_CLASS
    const char* text;       ///< the window text; for an SS_ICON static, see iconId
    int id;                 ///< control identifier (IDC_STATIC for none)
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    UINT iconId = 0;  ///< SS_ICON statics: the icon resource given by number
};

/// A dialog template, classic (DIALOG) or extended (DIALOGEX) form.
struct DialogTemplate {
    UINT id;
    bool extended;
    short x, y, cx, cy;  ///< dialog units
    DWORD style;
    DWORD exStyle;
    const char* caption;
    const char* fontName;
    int pointSize;
    int weight = 0;
    bool italic = false;
    int charset = 1;  ///< DEFAULT_CHARSET
    DWORD helpId = 0;
    std::span<const DialogItemTemplate> items;
};

/// One string of a string table.
struct StringResource {
    UINT id;
    const char* text;
};

/// One image of an icon: a 16-colour picture with a transparency mask. Each of the height
/// rows holds width characters: '0'–'9' and 'a'–'f' index the palette, '.' is transparent.
struct IconImage {
    int width;
    int height;
    std::span<const std::uint32_t, 16> palette;  ///< 0xRRGGBB
    std::span<const char* const> rows;
};

/// An icon group: the same picture at several sizes.
struct IconResource {
    UINT id;
    std::span<const IconImage> images;
};

/// The resources of one module (the program's, or a test's).
struct ResourceModule {
    std::span<const DialogTemplate* const> dialogs;
    std::span<const StringResource> strings;
    std::span<const IconResource> icons;
};
