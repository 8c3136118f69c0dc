// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/image_dc.h"

#include "picture_device.h"

CImageDC::CImageDC(int width, int height, COLORREF background, double devicePixelRatio,
                   int logicalDpi)
    : m_pImage(velto::CreateImageDevice(
          width, height, background, devicePixelRatio > 0 ? devicePixelRatio : 1.0, logicalDpi)) {
    AttachDevice(m_pImage.get());
}

CImageDC::~CImageDC() = default;

BOOL CImageDC::EncodePng(std::string& bytes) const {
    return m_pImage->EncodePng(bytes) ? TRUE : FALSE;
}

const std::uint32_t* CImageDC::PixelRow(int y) const {
    return m_pImage->PixelRow(y);
}

int CImageDC::PixelWidth() const {
    return m_pImage->PixelWidth();
}

int CImageDC::PixelHeight() const {
    return m_pImage->PixelHeight();
}
