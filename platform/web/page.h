// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The page's side of the web port: the functions of library_velto.js, which hold the DOM
// elements of the windows, the canvas, the timers and the event queue. Handles are the port's
// window numbers; rectangles are client pixels (CSS pixels) of the window named.
#pragma once

#include <cstdint>

namespace velto::web {

/// What the page puts on the event queue; each event is four integers: kind, window, a, b.
enum EventKind : std::int32_t {
    kEventCommand = 1,  ///< a button was clicked (window: the button)
    kEventSliderMove,   ///< a slider was dragged to position a (window: the slider)
    kEventKey,          ///< a key of PageKey was pressed (window: the control or dialog)
    kEventTimer,        ///< timer a of the window fired
    kEventSysCommand,   ///< system menu item a was chosen (window: the dialog)
    kEventRepaint,      ///< the dialog's canvas was cleared (a new pixel ratio): paint it anew
};

/// The keys the page passes on (the rest stay the browser's).
enum PageKey : std::int32_t {
    kKeyStepBack = 1,  ///< Up or Left: one step toward a slider's top or left
    kKeyStepOn,        ///< Down or Right
    kKeyPageBack,      ///< Page Up
    kKeyPageOn,        ///< Page Down
    kKeyHome,
    kKeyEnd,
    kKeyEnter,  ///< Enter anywhere but on a push button, which presses itself
    kKeyEscape,
    kKeyHelp,   ///< F1
    kKeyClose,  ///< Alt+F4
};

/// The control kinds the page builds.
enum ControlKind : std::int32_t {
    kControlOther = 0,
    kControlButton,
    kControlDefaultButton,
    kControlGroupBox,
    kControlText,
    kControlIcon,
    kControlSliderHorizontal,
    kControlSliderVertical,
};

}  // namespace velto::web

extern "C" {
/// Waits for the dialog font and measures it: *baseX and *baseY are the dialog's base units
/// (the average width of a–zA–Z, half rounded, and the line height), in CSS pixels. Suspends
/// the program (ASYNCIFY) until the font is there.
void velto_page_open(int* baseX, int* baseY);
/// The program has ended with status: the page says so and offers to start it again.
void velto_page_ended(int status);
/// Takes the oldest event off the queue into event[4]; 0 when there is none.
int velto_next_event(std::int32_t* event);
/// Suspends the program (ASYNCIFY) until an event is on the queue.
void velto_wait_event();

void velto_create_dialog(int window, int owner, const char* caption, int width, int height,
                         int systemMenu);
void velto_create_control(int window, int dialog, int kind, const char* text, int x, int y,
                          int width, int height, int tabStop);
void velto_set_icon(int window, const std::uint8_t* rgba, int width, int height);
void velto_place_dialog(int window, int owner);
void velto_show(int window, int show);
void velto_enable(int window, int enable);
void velto_focus(int window);
void velto_focus_first(int dialog);
void velto_destroy(int window);
void velto_slider(int window, int minimum, int maximum, int position);
void velto_show_tip(int window, const char* text);
void velto_hide_tip(int window);
void velto_set_timer(int window, int id, int ms);
void velto_kill_timer(int window, int id);

/// The dialog's painting area (client pixels): a canvas of the page's pixel ratio.
void velto_canvas(int dialog, int left, int top, int right, int bottom);
/// Erases area of the dialog's canvas and draws count strokes of six floats each (x0, y0, x1,
/// y1 in client pixels, width in pixels, colour 0xRRGGBB) clipped to it, in order.
void velto_paint(int dialog, int left, int top, int right, int bottom, const float* strokes,
                 int count);
/// Draws text (UTF-8) in the dialog's font at the top-left of its rectangle (client pixels),
/// clipped to it and to area, over what velto_paint drew there.
void velto_paint_text(int dialog, int left, int top, int right, int bottom, int textLeft,
                      int textTop, int textRight, int textBottom, const char* text);
/// Draws count strokes (as velto_paint takes them) on a width x height picture of ratio
/// physical pixels a pixel, filled with background (0x00BBGGRR), and puts it on the clipboard
/// as a PNG, with svg (UTF-8, may be empty) beside it as image/svg+xml where the browser takes
/// it; 0 when it cannot.
int velto_copy_strokes(int width, int height, double ratio, int background, const float* strokes,
                       int count, const char* svg);
/// Sets what a screen reader reads as the window's description (UTF-8).
void velto_describe(int window, const char* text);

void velto_menu_clear(int menu);
void velto_menu_attach(int menu, int dialog);
void velto_menu_append(int menu, int id, int separator, const char* text);
void velto_menu_check(int menu, int id, int checked);
void velto_menu_open(int dialog);
}
