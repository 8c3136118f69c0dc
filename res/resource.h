// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Identifiers of the program's resources, controls, commands and timer.
#pragma once

// Dialog templates, strings and icons.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_LINKAGE_DIALOG = 102;
inline constexpr unsigned IDS_TRACE_COUPLER = 104;
inline constexpr unsigned IDS_COPY_PICTURE = 105;
inline constexpr unsigned IDS_LABEL_POINTS = 106;
inline constexpr unsigned IDS_SHOW_VALUES = 107;
inline constexpr unsigned IDR_MAINFRAME = 128;

// Controls of the main window.
inline constexpr int IDC_SLIDER_ANGLE = 1000;
inline constexpr int IDC_START = 1003;
inline constexpr int IDC_STOP = 1004;
inline constexpr int IDC_SLIDER_SPEED = 1005;
inline constexpr int IDC_SLIDER_LEN2 = 1006;
inline constexpr int IDC_SLIDER_LEN1 = 1008;

// The program's items of the system menu; their low four bits are zero.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
inline constexpr unsigned IDM_TRACE_COUPLER = 0x0020;
inline constexpr unsigned IDM_COPY_PICTURE = 0x0030;
inline constexpr unsigned IDM_LABEL_POINTS = 0x0040;
inline constexpr unsigned IDM_SHOW_VALUES = 0x0050;

// The animation timer of the main window.
inline constexpr unsigned ID_TIMER_ANIMATE = 103;
