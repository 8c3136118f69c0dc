// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "dialog_template_builder.h"

#include <string>

namespace velto::win32 {

namespace {

// The classes Win32 numbers in a dialog template.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

}  // namespace

// The low word goes first, the order in which a little-endian DWORD lies in memory: 0x00010002 is
// put as 0x0002, then 0x0001.
void DialogTemplateBuilder::PutDword(DWORD value) {
    Put(LOWORD(value));
    Put(HIWORD(value));
}

// The length is passed explicitly, so the view needs no terminator and the converted text has
// none; the closing Put(0) supplies it. Empty text converts to length 0 and leaves just that zero
// word.
void DialogTemplateBuilder::PutText(std::string_view utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
    for (const wchar_t c : text) Put(static_cast<WORD>(c));
    Put(0);
}

// Parity is counted from the start of the template: after 11 words one zero is added, so that the
// next field starts at word 12, a multiple of four bytes.
void DialogTemplateBuilder::AlignToDword() {
    if (m_words.size() % 2 != 0) Put(0);
}

// The two forms differ in the order of the styles, and the id takes two words in the extended form
// but one in the classic, which keeps its low 16 bits.
void DialogTemplateBuilder::PutItem(const DialogItemTemplate& item, bool extended) {
    AlignToDword();
    if (extended) {
        PutDword(item.helpId);
        PutDword(item.exStyle);
        PutDword(item.style);
    } else {
        PutDword(item.style);
        PutDword(item.exStyle);
    }
    for (const short value : {item.x, item.y, item.cx, item.cy}) Put(static_cast<WORD>(value));
    if (extended) {
        PutDword(static_cast<DWORD>(item.id));
    } else {
        Put(static_cast<WORD>(item.id));
    }
    const std::string_view className = item.className;
    if (className == "Button") {
        // 0xFFFF in place of a string's first character says that the next word is a number, here
        // a class atom and below an icon's resource id. The name comparison is case-sensitive, so
        // "button" would be written out as text.
        Put(0xFFFF);
        Put(kButtonAtom);
    } else if (className == "Static") {
        Put(0xFFFF);
        Put(kStaticAtom);
    } else {
        PutText(className);
    }
    if (item.iconId != 0) {
        Put(0xFFFF);
        Put(static_cast<WORD>(item.iconId));
    } else {
        PutText(item.text != nullptr ? item.text : "");
    }
    Put(0);  // no creation data
}

std::vector<WORD> DialogTemplateBuilder::Build(const DialogTemplate& dialog) {
    DialogTemplateBuilder builder;
    const DWORD style = dialog.style & ~static_cast<DWORD>(WS_VISIBLE);
    const auto count = static_cast<WORD>(dialog.items.size());
    if (dialog.extended) {
        builder.Put(1);       // version
        builder.Put(0xFFFF);  // signature
        builder.PutDword(dialog.helpId);
        builder.PutDword(dialog.exStyle);
        builder.PutDword(style);
    } else {
        builder.PutDword(style);
        builder.PutDword(dialog.exStyle);
    }
    builder.Put(count);
    for (const short value : {dialog.x, dialog.y, dialog.cx, dialog.cy}) {
        builder.Put(static_cast<WORD>(value));
    }
    builder.Put(0);  // no menu
    builder.Put(0);  // the dialog class
    builder.PutText(dialog.caption != nullptr ? dialog.caption : "");
    // The dialog manager expects the font fields exactly when DS_SETFONT is set; written without
    // it, they would be read as the start of the first item.
    if ((style & DS_SETFONT) != 0) {
        builder.Put(static_cast<WORD>(dialog.pointSize));
        if (dialog.extended) {
            builder.Put(static_cast<WORD>(dialog.weight));
            // Italic fills the low byte and the character set the high one: italic with character
            // set 1 gives 0x0101.
            builder.Put(static_cast<WORD>((dialog.italic ? 1 : 0) | (dialog.charset << 8)));
        }
        builder.PutText(dialog.fontName != nullptr ? dialog.fontName : "");
    }
    for (const DialogItemTemplate& item : dialog.items) builder.PutItem(item, dialog.extended);
    return builder.m_words;
}

}  // namespace velto::win32
