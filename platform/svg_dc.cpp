// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/svg_dc.h"

#include "toolkit.h"

namespace toolkit = velto::toolkit;

CSvgDC::CSvgDC(int width, int height, COLORREF background, int logicalDpi,
               const std::string& title) {
    AttachHandle(
        toolkit::CreateDocumentContext(width, height, background, logicalDpi, title.c_str()));
}

CSvgDC::~CSvgDC() {
    // The handle is kept in a local, because detaching takes it out of m_hDC; the context is
    // deleted once this object no longer refers to it, and a null handle is skipped.
    const HDC hDC = m_hDC;
    AttachHandle(nullptr);
    if (hDC != nullptr) toolkit::DeleteDC(hDC);
}

BOOL CSvgDC::Finish(std::string& bytes) {
    bytes.clear();
    return toolkit::FinishDocument(m_hDC, bytes) ? TRUE : FALSE;
}
