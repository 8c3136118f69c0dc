// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/platform/test_resources.h"

#include <array>
#include <cstdint>

namespace {

// WS_VISIBLE is in this style alone; the other two templates leave it out and start hidden.
constexpr DWORD kDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The ampersand marks the access key in "&Level" and "&Push", while SS_NOPREFIX makes "R&D" show
// it literally. On Windows the order of the list is also the tab order, so OK comes first although
// it is placed lowest.
const DialogItemTemplate kTestItems[] = {
    {kButtonClass, "OK", IDOK, 140, 80, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {kStaticClass, "&Level", kLabelId, 10, 8, 40, 8, kChild | SS_LEFT},
    {TRACKBAR_CLASS, "", kVerticalSliderId, 10, 20, 15, 60,
     kChild | WS_TABSTOP | TBS_VERT | TBS_NOTICKS},
    {kButtonClass, "Cancel", IDCANCEL, 140, 60, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {kButtonClass, "", kGroupId, 40, 10, 90, 66, kChild | BS_GROUPBOX},
    {TRACKBAR_CLASS, "", kHorizontalSliderId, 40, 82, 90, 12, kChild | WS_TABSTOP | TBS_TOP},
    {kButtonClass, "&Push", kPushId, 140, 10, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {kStaticClass, "R&D", kNoPrefixLabelId, 140, 30, 40, 8, kChild | SS_LEFT | SS_NOPREFIX},
};

// An icon control has no text; its last field names the icon, which has to be in kIcons below.
const DialogItemTemplate kBoxItems[] = {
    {kStaticClass, "", IDC_STATIC, 8, 8, 20, 20, kChild | SS_ICON, 0, 0, kTestIconId},
    {kButtonClass, "OK", IDOK, 60, 20, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

const DialogItemTemplate kPlainItems[] = {
    {kButtonClass, "OK", IDOK, 10, 10, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

const DialogTemplate kTestBoxTemplate{
    kTestBoxId,
    false,
    0,
    0,
    120,
    40,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    "Test Box",
    "MS Sans Serif",
    8,
    0,
    false,
    DEFAULT_CHARSET,
    0,
    kBoxItems,
};

// Without WS_SYSMENU the caption has no system menu, unlike the other two templates.
const DialogTemplate kPlainTemplate{
    kPlainDialogId,
    true,
    10,
    10,
    80,
    30,
    WS_POPUP | WS_CAPTION | DS_SETFONT,
    0,
    "Plain",
    "MS Sans Serif",
    8,
    0,
    false,
    DEFAULT_CHARSET,
    0,
    kPlainItems,
};

// The test dialog's template is defined at the end of the file; the header's extern declaration
// lets its address be taken here already.
const DialogTemplate* const kDialogs[] = {&kTestDialogTemplate, &kTestBoxTemplate, &kPlainTemplate};

const StringResource kStrings[] = {
    {kTestStringId, "&About Tests..."},
};

// Only five colours are given; the remaining eleven entries are zero, which is black.
const std::uint32_t kPalette[16] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

constexpr const char* kFull = "11111111111111111111111111111111";
constexpr const char* kSmall = "2222222222222222";
// All rows point to the same literal, which lives as long as the program, so no separate storage
// has to be kept.
const std::array<const char*, 32> kRows32 = [] {
    std::array<const char*, 32> rows{};
    rows.fill(kFull);
    return rows;
}();
const std::array<const char*, 16> kRows16 = [] {
    std::array<const char*, 16> rows{};
    rows.fill(kSmall);
    return rows;
}();

// The large image is plain red and the small one plain green, so a single pixel tells which size
// was used.
const IconImage kIconImages[] = {
    {32, 32, std::span<const std::uint32_t, 16>(kPalette), kRows32},
    {16, 16, std::span<const std::uint32_t, 16>(kPalette), kRows16},
};

const IconResource kIcons[] = {{kTestIconId, kIconImages}};

const ResourceModule kModule{kDialogs, kStrings, kIcons};

// The comma expression registers the module while the program's static objects are initialised,
// and the constant only exists to make that happen. It has to stay below kModule and the tables,
// because initialisation within a file runs from top to bottom.
const bool kRegistered = (AfxRegisterResourceModule(kModule), true);

}  // namespace

// Outside the unnamed namespace because the header declares it extern for other test files; a
// const object would otherwise be local to this one.
const DialogTemplate kTestDialogTemplate{
    kTestDialogId,
    true,
    0,
    0,
    200,
    100,
    kDialogStyle,
    0,
    "Test Dialog",
    "MS Sans Serif",
    8,
    0,
    false,
    DEFAULT_CHARSET,
    0,
    kTestItems,
};
