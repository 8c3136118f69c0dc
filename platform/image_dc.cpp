// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/image_dc.h"

#include "toolkit.h"

namespace toolkit = velto::toolkit;

CImageDC::CImageDC(int width, int height, COLORREF background, double devicePixelRatio,
                   int logicalDpi) {
    // A ratio of zero, below zero or NaN fails the comparison and becomes 1.0.
    AttachHandle(toolkit::CreateImageContext(
        width, height, background, devicePixelRatio > 0 ? devicePixelRatio : 1.0, logicalDpi));
}

CImageDC::~CImageDC() {
    const HDC hDC = m_hDC;
    // Unregisters this object before its context is deleted, so FromHandle cannot return it for a
    // dead handle. This also nulls m_hDC, hence the copy in hDC.
    AttachHandle(nullptr);
    if (hDC != nullptr) toolkit::DeleteDC(hDC);
}

BOOL CImageDC::EncodePng(std::string& bytes) const {
    bytes.clear();
    return toolkit::EncodeImagePng(m_hDC, bytes) ? TRUE : FALSE;
}

const std::uint32_t* CImageDC::PixelRow(int y) const {
    return toolkit::GetImageRow(m_hDC, y);
}

int CImageDC::PixelWidth() const {
    // Both start at zero so that the result is defined even if the call writes nothing.
    int width = 0;
    int height = 0;
    toolkit::GetImageSize(m_hDC, &width, &height);
    return width;
}

int CImageDC::PixelHeight() const {
    int width = 0;
    int height = 0;
    toolkit::GetImageSize(m_hDC, &width, &height);
    return height;
}
