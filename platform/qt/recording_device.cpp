// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/recording_device.h"

#include "platform/qt/icon_object.h"

namespace velto::qt {

// penSelected builds its records here as well, so a record made from an equal pen has equal
// fields. The two zeros fill the places where other records keep coordinates.
DcRecord RecordingDevice::penRecord(const PenObject& pen) {
    return {DcRecord::Op::SelectPen, 0, 0, pen.style, pen.width, pen.color};
}

void RecordingDevice::mapModeChanged(int mode) {
    m_records.push_back({DcRecord::Op::SetMapMode, mode, 0});
}

void RecordingDevice::viewportOriginChanged(QPoint origin) {
    m_records.push_back({DcRecord::Op::SetViewportOrg, origin.x(), origin.y()});
}

void RecordingDevice::penSelected(const PenObject& pen) {
    m_records.push_back(penRecord(pen));
}

void RecordingDevice::movedTo(QPoint to) {
    m_records.push_back({DcRecord::Op::MoveTo, to.x(), to.y()});
}

void RecordingDevice::line(const DeviceContext& /*dc*/, QPoint /*from*/, QPoint to) {
    // The start is dropped: a line from (1, 2) to (5, 6) is kept as LineTo 5, 6.
    m_records.push_back({DcRecord::Op::LineTo, to.x(), to.y()});
}

bool RecordingDevice::icon(const DeviceContext& /*dc*/, QPoint topLeft, HICON icon) {
    // Recorded before the handle is looked up, so an unknown icon leaves a record even though the
    // result is false.
    m_records.push_back({DcRecord::Op::DrawIcon, topLeft.x(), topLeft.y()});
    return IconObject::fromHandle(icon) != nullptr;
}

void RecordingDevice::fill(const QRect& /*deviceRect*/, QColor /*color*/) {}

}  // namespace velto::qt
