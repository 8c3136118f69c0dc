// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "dialog_dpi.h"

#include <string>

#include "dpi_functions.h"

namespace velto::win32 {

namespace {

std::wstring Wide(const char* utf8) {
    if (utf8 == nullptr) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
    if (length > 1) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
    return text;
}

// Dialog base units as Windows computes them for a template's font: the average width of the
// 52 letters, rounded, and the character height.
SIZE BaseUnitsOf(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE letters{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &letters);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

}  // namespace

DialogDpi::~DialogDpi() {
    if (m_font != nullptr) DeleteObject(m_font);
}

void DialogDpi::Change(HWND hDlg, UINT dpi, const RECT& suggested) {
    const DialogTemplate& t = *m_template;
    const HFONT font =
        CreateFontW(-MulDiv(t.pointSize, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE,
                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(t.fontName).c_str());
    if (font == nullptr) return;
    m_units = BaseUnitsOf(font);
    DpiFunctions::SetLaidOutAt(hDlg, dpi);
    SetWindowPos(hDlg, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls are the template's items in order, as the dialog manager made them.
    HWND child = GetWindow(hDlg, GW_CHILD);
    for (const DialogItemTemplate& item : t.items) {
        if (child == nullptr) break;
        SetWindowPos(child, nullptr, MulDiv(item.x, m_units.cx, 4), MulDiv(item.y, m_units.cy, 8),
                     MulDiv(item.cx, m_units.cx, 4), MulDiv(item.cy, m_units.cy, 8),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // The dialog manager's own font stays its own; the one made here goes with the next.
    if (m_font != nullptr) DeleteObject(m_font);
    m_font = font;
    InvalidateRect(hDlg, nullptr, TRUE);
}

bool DialogDpi::BaseUnits(SIZE& units) const {
    if (m_units.cx <= 0) return false;
    units = m_units;
    return true;
}

}  // namespace velto::win32
