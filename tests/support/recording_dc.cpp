// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/support/recording_dc.h"

#include "picture_device.h"

namespace toolkit = velto::toolkit;

// Keeps a list of what its context was asked to do, and strokes nothing.
class CRecordingDC::Recorder : public velto::PictureDevice {
public:
    static DcRecord PenRecord(const velto::PenAttributes& pen) {
        return {DcRecord::Op::SelectPen, 0, 0, pen.style, pen.width, pen.color};
    }
    void SetMapMode(int mode) override { records.push_back({DcRecord::Op::SetMapMode, mode, 0}); }
    void SetViewportOrg(toolkit::Point origin) override {
        records.push_back({DcRecord::Op::SetViewportOrg, origin.x, origin.y});
    }
    void SelectPen(const velto::PenAttributes& pen) override {
        current = pen;
        records.push_back(PenRecord(pen));
    }
    void MoveTo(toolkit::Point to) override {
        records.push_back({DcRecord::Op::MoveTo, to.x, to.y});
    }
    void LineTo(toolkit::Point to) override {
        records.push_back({DcRecord::Op::LineTo, to.x, to.y});
    }
    bool DrawIcon(toolkit::Point topLeft, HICON icon) override {
        records.push_back({DcRecord::Op::DrawIcon, topLeft.x, topLeft.y});
        return icon != nullptr;
    }

    std::vector<DcRecord> records;
    velto::PenAttributes current{PS_SOLID, 0, RGB(0, 0, 0)};
};

CRecordingDC::CRecordingDC(int /*logicalDpi*/) : m_pRecorder(std::make_unique<Recorder>()) {
    AttachDevice(m_pRecorder.get());
}

CRecordingDC::~CRecordingDC() = default;

const std::vector<DcRecord>& CRecordingDC::Records() const {
    return m_pRecorder->records;
}

void CRecordingDC::Clear() {
    m_pRecorder->records.clear();
}

DcRecord CRecordingDC::CurrentPen() const {
    return Recorder::PenRecord(m_pRecorder->current);
}
