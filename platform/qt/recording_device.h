// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// RecordingDevice: keeps a list of what a device context was asked to do.
#pragma once

#include <vector>

#include "platform/qt/device.h"
#include "platform/recording_dc.h"

namespace velto::qt {

/// Records mapping, origin, pen selections, moves, lines and icons in logical units, in
/// call order, and strokes nothing.
class RecordingDevice : public Device {
public:
    /// What was recorded so far.
    const std::vector<DcRecord>& records() const { return m_records; }
    /// Forgets the records.
    void clear() { m_records.clear(); }
    /// A pen as a SelectPen record.
    static DcRecord penRecord(const PenObject& pen);

    void mapModeChanged(int mode) override;
    void viewportOriginChanged(QPoint origin) override;
    void penSelected(const PenObject& pen) override;
    void movedTo(QPoint to) override;
    void line(const DeviceContext& dc, QPoint from, QPoint to) override;
    bool icon(const DeviceContext& dc, QPoint topLeft, HICON icon) override;
    void fill(const QRect& deviceRect, QColor color) override;

private:
    std::vector<DcRecord> m_records;
};

}  // namespace velto::qt
