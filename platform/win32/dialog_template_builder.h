// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The in-memory dialog template Win32's CreateDialogIndirectParamW takes, built from one of
// the program's DialogTemplate tables: DLGTEMPLATEEX for the extended form, DLGTEMPLATE for
// the classic one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "resource_types.h"

namespace velto::win32 {

class DialogTemplateBuilder {
public:
    /// The template of `dialog`, without WS_VISIBLE, so that the window can be placed before
    /// it is shown. SS_ICON statics name their icon by number; "Button" and "Static" are given
    /// by their predefined class numbers, other classes by name.
    static std::vector<WORD> Build(const DialogTemplate& dialog);

private:
    void Put(WORD word) { m_words.push_back(word); }
    void PutDword(DWORD value);
    void PutText(std::string_view utf8);
    void AlignToDword();
    void PutItem(const DialogItemTemplate& item, bool extended);

    std::vector<WORD> m_words;
};

}  // namespace velto::win32
