// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/svg_dc.h"

#include "picture_device.h"

CSvgDC::CSvgDC(int width, int height, COLORREF background, int logicalDpi, const std::string& title)
    : m_pDocument(velto::CreateSvgDevice(width, height, background, logicalDpi, title)) {
    AttachDevice(m_pDocument.get());
}

CSvgDC::~CSvgDC() = default;

BOOL CSvgDC::Finish(std::string& bytes) {
    return m_pDocument->Finish(bytes) ? TRUE : FALSE;
}
