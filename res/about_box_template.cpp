// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// IDD_ABOUTBOX: the About box, 235 × 55 dialog units, four controls in tab order.
#include "res/project_version.h"
#include "res/resources.h"

namespace {

// Describes the About box as constant data: styles, a table of controls and the template that
// refers to both. The styles are combined from named flags and checked at compile time against
// literal values. The finished template reaches the platform through the dialog list in
// res/resource_module.cpp.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kIcon = WS_CHILD | WS_VISIBLE | SS_ICON;
constexpr DWORD kVersionLine = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kTextLine = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD kOkButton = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;

static_assert(kDialogStyle == 0x80C800C0);
static_assert(kIcon == 0x50000003 && kVersionLine == 0x50020080);
static_assert(kTextLine == 0x50020000 && kOkButton == 0x50030001);

// OK ends at 178 + 50 = 228, which leaves 7 units to the box's right edge at 235.
const DialogItemTemplate kItems[] = {
    {kStaticClass, "", IDC_STATIC, 11, 17, 20, 20, kIcon, 0, 0, IDR_MAINFRAME},
    {kStaticClass, "Velto Version " VELTO_VERSION_SHORT, IDC_STATIC, 40, 10, 119, 8, kVersionLine},
    {kStaticClass, "A four-bar linkage in motion", IDC_STATIC, 40, 25, 119, 8, kTextLine},
    {kButtonClass, "OK", IDOK, 178, 7, 50, 14, kOkButton},
};

}  // namespace

// The extern declaration in res/resources.h gives this const object external linkage; without that
// include it would be local to this file and the module could not link to it.
const DialogTemplate kAboutBoxTemplate{
    .id = IDD_ABOUTBOX,
    .extended = false,
    .x = 0,
    .y = 0,
    .cx = 235,
    .cy = 55,
    .style = kDialogStyle,
    .exStyle = 0,
    .caption = "About Velto",
    .fontName = "MS Sans Serif",
    .pointSize = 8,
    .items = kItems,
};
