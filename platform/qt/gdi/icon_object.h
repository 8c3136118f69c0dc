// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// IconObject: what an HICON stands for.
#pragma once

#include <QIcon>
#include <QImage>
#include <optional>

#include "resource_types.h"

namespace velto::qt {

/// An icon loaded from an icon group: its picture at the standard and the small size, as
/// ARGB images (which need no display); the QIcon is made from them when first asked for.
/// Icons live for the process, one per resource id.
class IconObject {
public:
    /// The standard icon size in pixels (SM_CXICON), and the small one (SM_CXSMICON).
    static constexpr int kStandardSize = 32;
    static constexpr int kSmallSize = 16;

    /// The icon of group resource, whose images must not be empty.
    explicit IconObject(const IconResource& resource);
    ~IconObject();
    IconObject(const IconObject&) = delete;
    IconObject& operator=(const IconObject&) = delete;

    /// The icon loaded for group nID, made from resource on first use; null if there is none
    /// yet and resource is null or has no image.
    static IconObject* load(UINT nID, const IconResource* resource);
    /// The icon loaded for group nID before, or null.
    static HICON loaded(UINT nID);
    /// The icon a handle stands for, or null.
    static IconObject* fromHandle(HICON hIcon);
    /// This icon's handle.
    HICON handle() const { return m_handle; }

    /// The picture at kStandardSize (for any other size) or kSmallSize.
    const QImage& image(int size) const { return size == kSmallSize ? m_small : m_standard; }
    /// A QIcon with both pictures. Needs a QGuiApplication.
    const QIcon& icon();

    /// One resource image as an ARGB32 image: palette colours opaque, '.' transparent (as is
    /// anything else that is not a palette index, and whatever short rows leave out).
    static QImage imageFrom(const IconImage& image);

private:
    QImage m_standard;
    QImage m_small;
    std::optional<QIcon> m_icon;
    HICON m_handle;
};

/// The icon a handle stands for (empty for null or unknown handles).
QIcon IconOf(HICON hIcon);

}  // namespace velto::qt
