// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "gdi/icon_object.h"

#include <QPixmap>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "handle_table.h"

namespace velto::qt {

namespace {

// Owns the icons that load makes, keyed by group id. No code here erases an entry, so the raw
// pointers load returns stay valid.
std::map<UINT, std::unique_ptr<IconObject>>& LoadedIcons() {
    // Never destroyed: icon handles stay valid through static destruction.
    static auto* const icons = new std::map<UINT, std::unique_ptr<IconObject>>();
    return *icons;
}

HandleTable<IconObject, HICON, HandleKind::Icon>& IconHandles() {
    // Never destroyed, like the icons.
    static auto* const handles = new HandleTable<IconObject, HICON, HandleKind::Icon>();
    return *handles;
}

// Reads one hex digit of either case, so 'b' and 'B' both give 11; -1 tells imageFrom to leave the
// pixel transparent.
int PaletteIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The image of exactly size × size pixels, else the largest one scaled to that size.
QImage PictureAt(const IconResource& resource, int size) {
    const IconImage* largest = nullptr;
    for (const IconImage& image : resource.images) {
        if (image.width == size && image.height == size) return IconObject::imageFrom(image);
        // Compares by area, and strictly, so the first of several equally large images wins.
        if (largest == nullptr || image.width * image.height > largest->width * largest->height) {
            largest = &image;
        }
    }
    if (largest == nullptr) return {};
    // The result is always square: a 48 × 24 image is stretched to 32 × 32, not padded.
    return IconObject::imageFrom(*largest).scaled(size, size, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation);
}

}  // namespace

// The handle table keeps this object's address, so the icon must not move while its handle is
// live.
IconObject::IconObject(const IconResource& resource)
    : m_standard(PictureAt(resource, kStandardSize)),
      m_small(PictureAt(resource, kSmallSize)),
      m_handle(IconHandles().add(this)) {}

IconObject::~IconObject() {
    IconHandles().remove(m_handle);
}

IconObject* IconObject::load(UINT nID, const IconResource* resource) {
    auto& icons = LoadedIcons();
    // The first load of an id wins: later calls get the same icon and their resource is not looked
    // at, so it may be null.
    if (auto found = icons.find(nID); found != icons.end()) return found->second.get();
    if (resource == nullptr || resource->images.empty()) return nullptr;
    auto [it, inserted] = icons.emplace(nID, std::make_unique<IconObject>(*resource));
    return it->second.get();
}

IconObject* IconObject::fromHandle(HICON hIcon) {
    return IconHandles().find(hIcon);
}

const QIcon& IconObject::icon() {
    if (!m_icon) {
        // Built here and not in the constructor because QPixmap needs a QGuiApplication, while the
        // QImages do not.
        m_icon.emplace();
        m_icon->addPixmap(QPixmap::fromImage(m_standard));
        m_icon->addPixmap(QPixmap::fromImage(m_small));
    }
    return *m_icon;
}

QImage IconObject::imageFrom(const IconImage& image) {
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and the loops below skip null rows, missing rows
    // and unknown characters.
    out.fill(Qt::transparent);
    const int rows = std::min(image.height, static_cast<int>(image.rows.size()));
    for (int y = 0; y < rows; ++y) {
        const char* row = image.rows[static_cast<std::size_t>(y)];
        if (row == nullptr) continue;
        // Characters beyond the image's width are ignored, which keeps the writes inside the scan
        // line.
        const int length = std::min(image.width, static_cast<int>(std::strlen(row)));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < length; ++x) {
            const int index = PaletteIndex(row[x]);
            // The palette entry's top byte is dropped and full alpha put in its place: 0x00FF8000
            // becomes 0xFFFF8000.
            if (index >= 0)
                line[x] =
                    0xFF000000u | (image.palette[static_cast<std::size_t>(index)] & 0xFFFFFFu);
        }
    }
    return out;
}

QIcon IconOf(HICON hIcon) {
    IconObject* object = IconObject::fromHandle(hIcon);
    return object != nullptr ? object->icon() : QIcon();
}

// Unlike load, never creates an icon.
HICON IconObject::loaded(UINT nID) {
    auto& icons = LoadedIcons();
    const auto found = icons.find(nID);
    return found != icons.end() ? found->second->handle() : nullptr;
}

}  // namespace velto::qt
