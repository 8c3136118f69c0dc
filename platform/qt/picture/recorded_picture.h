// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// RecordedPicture: a picture device that draws through a device context into a display list.
#pragma once

#include "gdi/device_context.h"
#include "paint/display_list.h"
#include "paint/display_list_device.h"
#include "picture_device.h"

namespace velto::qt {

/// The drawing half of a picture device (Device: ImageDevice or SvgDevice): every operation
/// goes to a device context of its own, which maps and strokes as a window's does, into a
/// display list that the picture replays when it is read.
template <typename Device>
class RecordedPicture : public Device {
public:
    explicit RecordedPicture(int logicalDpi) : m_device(&m_pending), m_dc(m_device, logicalDpi) {}

    void SetMapMode(int mode) override { m_dc.setMapMode(mode); }
    void SetViewportOrg(toolkit::Point origin) override {
        m_dc.setViewportOrigin({origin.x, origin.y});
    }
    void SelectPen(const PenAttributes& pen) override {
        m_dc.usePen(PenObject{pen.style, pen.width, pen.color});
    }
    void MoveTo(toolkit::Point to) override { m_dc.moveTo({to.x, to.y}); }
    void LineTo(toolkit::Point to) override { m_dc.lineTo({to.x, to.y}); }
    bool DrawIcon(toolkit::Point topLeft, HICON icon) override {
        return m_dc.drawIcon({topLeft.x, topLeft.y}, icon);
    }
    HDC Context() const override { return m_dc.handle(); }

protected:
    /// What was drawn and not yet replayed.
    DisplayList m_pending;

private:
    DisplayListDevice m_device;
    DeviceContext m_dc;
};

}  // namespace velto::qt
