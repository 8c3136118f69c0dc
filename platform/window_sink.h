// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// WindowSink: what the toolkit side delivers one window's messages to.
#pragma once

#include "platform/win_types.h"

/// The receiver of a window's messages: a CWnd. The toolkit side knows it only as this, so it
/// never depends on the framework's classes.
class WindowSink {
public:
    virtual ~WindowSink() = default;
    /// Handles a message sent to the window (the window procedure).
    virtual LRESULT ReceiveMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    /// The window this receiver now stands for; null once it stands for none.
    virtual void BindWindow(HWND hWnd) = 0;
};
