// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DisplayListDevice: a device context's drawing, written into a display list.
#pragma once

#include <QFont>
#include <QString>
#include <unordered_map>

#include "gdi/device.h"
#include "paint/display_list.h"

namespace velto::qt {

/// Maps each line, dot, icon and fill through its device context and appends it to a display
/// list (null: draws nothing, for a paint with no window paint behind it).
class DisplayListDevice : public Device {
public:
    explicit DisplayListDevice(DisplayList* list = nullptr) : m_list(list) {}

    void line(const DeviceContext& dc, QPoint from, QPoint to) override;
    bool icon(const DeviceContext& dc, QPoint topLeft, HICON icon) override;
    void fill(const QRect& deviceRect, QColor color) override;
    void text(const QRect& deviceRect, const QString& text) override;

private:
    DisplayList* m_list;
    // The advance of each line drawn before, in the font it was measured in: a readout's lines
    // mostly repeat from one paint to the next.
    std::unordered_map<QString, int> m_widths;
    QFont m_widthsFont;
};

}  // namespace velto::qt
