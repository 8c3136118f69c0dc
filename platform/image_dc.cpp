// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/image_dc.h"

#include "platform/picture_device.h"

CImageDC::CImageDC(int width, int height, COLORREF background, double devicePixelRatio,
                   int logicalDpi)
    : m_pImage(velto::CreateImageDevice(
          width, height, background, devicePixelRatio > 0 ? devicePixelRatio : 1.0, logicalDpi)) {
    AttachDevice(m_pImage.get());
}

CImageDC::~CImageDC() = default;

COLORREF CImageDC::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= PixelWidth() || y >= PixelHeight()) return RGB(0, 0, 0);
    const std::uint32_t pixel = m_pImage->PixelRow(y)[x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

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
