// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "resource_icons.h"

#include <algorithm>
#include <vector>

#include "dpi_functions.h"

namespace velto::win32 {

namespace {

struct Loaded {
    UINT id;
    int size;
    HICON icon;
};

// Every icon Load made, a size or two for each DPI met. Not shared icons: Windows keeps one
// shared icon for a resource whatever size is asked after it (Wine hands back the 32-pixel
// image for 24), and says not to share icons of sizes other than the standard ones.
std::vector<Loaded>& Icons() {
    static auto* const icons = new std::vector<Loaded>();
    return *icons;
}

}  // namespace

HICON ResourceIcons::Load(UINT id, int size) {
    std::vector<Loaded>& icons = Icons();
    const auto found = std::find_if(icons.begin(), icons.end(), [&](const Loaded& loaded) {
        return loaded.id == id && loaded.size == size;
    });
    if (found != icons.end()) return found->icon;
    const auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                                    IMAGE_ICON, size, size,
                                                    size == 0 ? LR_DEFAULTSIZE : 0));
    if (icon != nullptr) icons.push_back({id, size, icon});
    return icon;
}

HICON ResourceIcons::AtSize(HICON icon, int size) {
    const std::vector<Loaded>& icons = Icons();
    const auto found = std::find_if(icons.begin(), icons.end(),
                                    [icon](const Loaded& loaded) { return loaded.icon == icon; });
    return found != icons.end() ? Load(found->id, size) : nullptr;
}

void ResourceIcons::FollowDpi(HWND hWnd, UINT dpi) {
    struct Kind {
        WPARAM which;
        int metric;
    };
    for (const Kind kind : {Kind{ICON_SMALL, SM_CXSMICON}, Kind{ICON_BIG, SM_CXICON}}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(hWnd, WM_GETICON, kind.which, 0));
        const HICON resized = AtSize(icon, DpiFunctions::SystemMetric(kind.metric, dpi));
        if (resized != nullptr && resized != icon) {
            SendMessageW(hWnd, WM_SETICON, kind.which, reinterpret_cast<LPARAM>(resized));
        }
    }
}

}  // namespace velto::win32
