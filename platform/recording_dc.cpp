// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/recording_dc.h"

#include "platform/qt/toolkit.h"

namespace toolkit = velto::toolkit;

// The records and the context live on the toolkit's side, behind the handle.
struct CRecordingDC::Impl {
    explicit Impl(HDC handle) : hDC(handle) {}
    ~Impl() { toolkit::DeleteRecordingDC(hDC); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    HDC hDC;
};

CRecordingDC::CRecordingDC(int logicalDpi)
    : m_impl(std::make_unique<Impl>(toolkit::CreateRecordingDC(this, logicalDpi))) {
    m_hDC = m_impl->hDC;
}

CRecordingDC::~CRecordingDC() {
    m_hDC = nullptr;
}

const std::vector<DcRecord>& CRecordingDC::Records() const {
    return toolkit::Records(m_impl->hDC);
}

void CRecordingDC::Clear() {
    toolkit::ClearRecords(m_impl->hDC);
}

DcRecord CRecordingDC::CurrentPen() const {
    return toolkit::CurrentPen(m_impl->hDC);
}
