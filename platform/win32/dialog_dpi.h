// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DialogDpi: a dialog laid out again at another DPI when Windows moves it to a screen of
// another scale (WM_DPICHANGED, per-monitor DPI awareness v2).
#pragma once

#include <windows.h>

#include "resource_types.h"

namespace velto::win32 {

/// What a dialog keeps to be laid out again: its template, and once it has been, the font and
/// base units of its DPI now.
class DialogDpi {
public:
    explicit DialogDpi(const DialogTemplate& dialogTemplate) : m_template(&dialogTemplate) {}
    ~DialogDpi();
    DialogDpi(const DialogDpi&) = delete;
    DialogDpi& operator=(const DialogDpi&) = delete;

    /// WM_DPICHANGED: takes the suggested window rectangle (screen pixels), makes the template's
    /// font at dpi, and puts every control where the template says at its base units, in it.
    void Change(HWND hDlg, UINT dpi, const RECT& suggested);
    /// The dialog's base units since the last Change; false before any.
    bool BaseUnits(SIZE& units) const;

private:
    const DialogTemplate* m_template;
    HFONT m_font = nullptr;
    SIZE m_units{};
};

}  // namespace velto::win32
