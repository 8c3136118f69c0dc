// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DisplayListDevice: a device context's drawing, written into a display list.
#pragma once

#include <QFont>
#include <QString>
#include <unordered_map>
#include <vector>

#include "gdi/device.h"
#include "paint/display_list.h"
#include "paint/text_cells.h"

namespace velto::qt {

/// Maps each line, dot, icon and fill through its device context and appends it to a display
/// list (null: draws nothing, for a paint with no window paint behind it).
class DisplayListDevice : public Device {
public:
    /// cells: how the lines of text they handle are laid out (null: each line whole).
    explicit DisplayListDevice(DisplayList* list = nullptr, TextCells* cells = nullptr);

    void line(const DeviceContext& dc, QPoint from, QPoint to) override;
    bool icon(const DeviceContext& dc, QPoint topLeft, HICON icon) override;
    void fill(const QRect& deviceRect, QColor color) override;
    void text(const QRect& deviceRect, const QString& text) override;

private:
    // A word of a line the cells handle: where it starts from the line's left, and its ink
    // from the line's top-left.
    struct Word {
        int x;
        QString text;
        QRect ink;
    };
    // The words of a line the cells handle, laid out once.
    const std::vector<Word>& words(const QString& line);

    // Lines measured and kept at most; past that all start again.
    static constexpr std::size_t kMostLines = 64;

    DisplayList* m_list;
    TextCells* m_cells;
    // The advance of each line drawn before, in the font it was measured in: a readout's lines
    // mostly repeat from one paint to the next.
    std::unordered_map<QString, int> m_widths;
    // And the words of each line the cells handle.
    std::unordered_map<QString, std::vector<Word>> m_lineWords;
    QFont m_widthsFont;
};

}  // namespace velto::qt
