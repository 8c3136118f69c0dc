// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The test port: platform/toolkit.h implemented in memory, with no window system, recording
// what the framework asks of it. What tests read back and drive is here.
#pragma once

#include <string>
#include <vector>

#include "win_types.h"

namespace velto::testport {

/// Every boundary call the framework made since the last ClearCalls, one line each in call
/// order ("BeginPaint 1", "LineTo 3 10 20", "CallDefaultProcedure 3 0x0405 1 93"): the name,
/// the handle's number and the arguments.
/// Queries that change nothing (IsWindow, GetWindowData, GetDlgItem, ...) are left out.
const std::vector<std::string>& Calls();
void ClearCalls();

/// The number a handle of the test port has in Calls(); 0 for null.
unsigned NumberOf(const void* handle);

/// Delivers WM_TIMER for timer id of a window, as the window system does when it fires.
void FireTimer(HWND hWnd, UINT_PTR id);
/// Sends WM_PAINT to a window with its invalid region; false when none was marked.
bool PaintInvalid(HWND hWnd);
/// True while the window is shown.
bool IsVisible(HWND hWnd);
/// The icon WM_SETICON last gave a window, big (ICON_BIG) or small; null if none.
HICON WindowIcon(HWND hWnd, bool big);
/// How many nested modal loops and event loops run now.
int LoopDepth();
/// A function to call from inside the next modal or event loop (the loop itself returns once
/// it has run and nothing ended the loop: a loop of the test port has nothing else to wait for).
void WhenLooping(void (*action)(void* context), void* context);
/// The window whose modal loop runs innermost now; null while none runs.
HWND ModalWindow();
/// The logical DPI every context of the test port answers to LOGPIXELSX and LOGPIXELSY from
/// now on (96 until set).
void SetLogicalDpi(int dpi);

}  // namespace velto::testport
