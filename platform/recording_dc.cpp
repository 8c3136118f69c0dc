#include "platform/recording_dc.h"

#include "platform/qt/device_context.h"
#include "platform/qt/recording_device.h"

struct CRecordingDC::Impl {
    Impl(CDC* owner, int logicalDpi) : dc(device, logicalDpi) { dc.setOwner(owner); }
    velto::qt::RecordingDevice device;
    velto::qt::DeviceContext dc;
};

CRecordingDC::CRecordingDC(int logicalDpi) : m_impl(std::make_unique<Impl>(this, logicalDpi)) {
    m_hDC = m_impl->dc.handle();
}

CRecordingDC::~CRecordingDC() {
    m_hDC = nullptr;
}

const std::vector<DcRecord>& CRecordingDC::Records() const {
    return m_impl->device.records();
}

void CRecordingDC::Clear() {
    m_impl->device.clear();
}

DcRecord CRecordingDC::CurrentPen() const {
    return velto::qt::RecordingDevice::penRecord(m_impl->dc.pen());
}
