// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/image_dc.h"

#include "platform/qt/toolkit.h"

namespace toolkit = velto::toolkit;

// The image and its context live on the toolkit's side, behind the handle.
struct CImageDC::Impl {
    explicit Impl(HDC handle) : hDC(handle) {}
    ~Impl() { toolkit::DeleteImageDC(hDC); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    HDC hDC;
};

CImageDC::CImageDC(int width, int height, COLORREF background, double devicePixelRatio,
                   int logicalDpi)
    : m_impl(std::make_unique<Impl>(
          toolkit::CreateImageDC(this, width, height, background,
                                 devicePixelRatio > 0 ? devicePixelRatio : 1.0, logicalDpi))) {
    m_hDC = m_impl->hDC;
}

CImageDC::~CImageDC() {
    m_hDC = nullptr;
}

COLORREF CImageDC::GetPixel(int x, int y) const {
    return toolkit::ImagePixel(m_impl->hDC, x, y);
}

BOOL CImageDC::SavePng(const char* path) const {
    return toolkit::SaveImagePng(m_impl->hDC, path) ? TRUE : FALSE;
}

BOOL CImageDC::EncodePng(std::string& bytes) const {
    return toolkit::EncodeImagePng(m_impl->hDC, bytes) ? TRUE : FALSE;
}

const std::uint32_t* CImageDC::PixelRow(int y) const {
    return toolkit::ImagePixelRow(m_impl->hDC, y);
}

int CImageDC::PixelWidth() const {
    return toolkit::ImagePixelWidth(m_impl->hDC);
}

int CImageDC::PixelHeight() const {
    return toolkit::ImagePixelHeight(m_impl->hDC);
}
