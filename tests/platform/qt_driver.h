// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Driving the Qt port's windows in tests the way the window system and a user would.
#pragma once

#include <functional>

#include "platform/dc.h"
#include "platform/wnd.h"

class QWidget;

/// The widget of a window, or null.
QWidget* WidgetOf(const CWnd& wnd);

/// Runs action from the event loop as soon as wnd's window is shown (polling), so a test can
/// act from inside a modal run.
void WhenShown(CWnd& wnd, std::function<void()> action);

/// Processes events until a probe timer of period ms has fired ticks times (a dead window's
/// timer of that period would have fired meanwhile); false if that takes over five seconds.
bool ProcessEventsForTicks(int ms, int ticks);

/// Fills device pixels of a window's paint context with a colour, whatever the mapping, as
/// the Qt port erases a minimized window's background.
void FillDevicePixels(CDC& dc, const RECT& rect, COLORREF color);
