// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/windows/resource_tables.h"

#include "res/resources.h"
#include "res/windows/icon_rows.h"

// Copies the program's resource tables into structs made of standard types, so callers need none
// of the tables' own types. Each function builds a new result from constant tables and shares no
// state with the others.
std::vector<IconImagePixels> ProgramIconImages() {
    std::vector<IconImagePixels> images;
    for (const IconImage& image : kMainFrameIcon.images) {
        // The reference stays good because nothing else is added to images until the next round.
        IconImagePixels& out = images.emplace_back(IconImagePixels{image.width, image.height, {}});
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto colour = IconPixel(image, x, y);
                // The 64-bit type leaves -1 free as a mark that no colour can equal.
                out.pixels.push_back(colour ? static_cast<std::int64_t>(*colour) : -1);
            }
        }
    }
    return images;
}

std::vector<ProgramString> ProgramStrings() {
    std::vector<ProgramString> strings;
    for (const StringResource& string : kStringTable) strings.push_back({string.id, string.text});
    return strings;
}

ProgramDialog ProgramDialogTemplate(unsigned id) {
    // Returned as it is, with no items, when no template has the id.
    ProgramDialog dialog{};
    for (const DialogTemplate* candidate : VeltoResources().dialogs) {
        if (candidate->id != id) continue;
        dialog = {candidate->caption, candidate->fontName, candidate->pointSize,
                  candidate->cx,      candidate->cy,       {}};
        for (const DialogItemTemplate& item : candidate->items) {
            dialog.items.push_back({item.className, item.text, item.id, item.x, item.y, item.cx,
                                    item.cy, static_cast<unsigned>(item.style)});
        }
    }
    return dialog;
}
