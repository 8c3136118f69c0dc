// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// IDD_LINKAGE_DIALOG: the main window, 402 × 258 dialog units, twelve controls in tab order.
#include "res/resources.h"

namespace {

// Describes the main window as constant data: one style per kind of control, a table that places
// the controls, and the template that joins the table to the window's own style, caption and font.
// Compile-time checks tie each combined style to a literal value. The dialog list in
// res/resource_module.cpp picks up the template, and code finds the buttons and sliders by the
// identifiers given in the table.
constexpr DWORD kDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kGroupBox = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
// Each slider shows its value in a tip while it is moved (TBS_TOOLTIPS).
constexpr DWORD kAngleSlider = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | TBS_VERT |
                               TBS_BOTH | TBS_NOTICKS | TBS_TOOLTIPS;
constexpr DWORD kSpeedSlider =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_TOP | TBS_TOOLTIPS;
constexpr DWORD kLengthSlider =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_BOTH | TBS_NOTICKS | TBS_TOOLTIPS;

// A deliberate style change has to be made here as well, or the build stops. For the angle slider
// the low bits add up as 1 + 2 + 8 + 0x10 + 0x100 = 0x11B.
static_assert(kDialogStyle == 0x90C800C0);
static_assert(kPushButton == 0x50010000 && kDefPushButton == 0x50010001);
static_assert(kGroupBox == 0x50000007 && kLabel == 0x50020000);
static_assert(kAngleSlider == 0x5001011B && kSpeedSlider == 0x50010104);
static_assert(kLengthSlider == 0x5001011A);

// Moving a row changes the tab order: Len 2's slider comes before Len 1's although it stands to
// the right of it. The labels and the group box share IDC_STATIC, so that identifier cannot single
// one out. Each label above a vertical slider is centred on it: Angle spans 358 to 377 and its
// slider 360 to 375, both with their middle at 367.5.
const DialogItemTemplate kItems[] = {
    {kButtonClass, "Quit", IDOK, 345, 235, 50, 14, kDefPushButton},
    {TRACKBAR_CLASS, "Slider1", IDC_SLIDER_ANGLE, 360, 20, 15, 115, kAngleSlider},
    {kButtonClass, "", IDC_STATIC, 7, 40, 330, 211, kGroupBox},
    {kButtonClass, "Start", IDC_START, 20, 15, 50, 14, kPushButton},
    {kButtonClass, "Stop", IDC_STOP, 80, 15, 50, 14, kPushButton},
    {TRACKBAR_CLASS, "Slider1", IDC_SLIDER_SPEED, 180, 15, 100, 20, kSpeedSlider},
    {kStaticClass, "Speed", IDC_STATIC, 150, 19, 22, 8, kLabel},
    {kStaticClass, "Angle", IDC_STATIC, 358, 7, 19, 8, kLabel},
    {TRACKBAR_CLASS, "Slider1", IDC_SLIDER_LEN2, 371, 155, 17, 76, kLengthSlider},
    {TRACKBAR_CLASS, "Slider1", IDC_SLIDER_LEN1, 348, 155, 17, 76, kLengthSlider},
    {kStaticClass, "Len 1", IDC_STATIC, 347, 143, 19, 8, kLabel},
    {kStaticClass, "Len 2", IDC_STATIC, 370, 143, 19, 8, kLabel},
};

}  // namespace

// The weight, italic, charset and help fields belong to the extended form of a dialog template,
// which is why the classic About box leaves them out.
const DialogTemplate kLinkageDialogTemplate{
    .id = IDD_LINKAGE_DIALOG,
    .extended = true,
    .x = 0,
    .y = 0,
    .cx = 402,
    .cy = 258,
    .style = kDialogStyle,
    .exStyle = WS_EX_APPWINDOW,
    .caption = "Velto",
    .fontName = "MS Sans Serif",
    .pointSize = 8,
    .weight = 0,
    .italic = false,
    .charset = DEFAULT_CHARSET,
    .helpId = 0,
    .items = kItems,
};
