// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/cstring.h"

#include "platform/resources.h"

CString::CString(const char* text) : text_(text != nullptr ? text : "") {}

BOOL CString::LoadString(UINT nID) {
    const char* text = AfxFindString(nID);
    text_ = text != nullptr ? text : "";
    return text_.empty() ? FALSE : TRUE;
}
