// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The one interface through which the framework side of the platform (platform/*.cpp)
// reaches the toolkit: windows, dialogs, the application's event loop, window paints, device
// contexts, offscreen images, recording contexts, pens and menus, by handle, in the
// framework's own types. No toolkit type appears here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording_dc.h"
#include "platform/win_defs.h"
#include "platform/window_sink.h"

class CDC;
class CGdiObject;
class CMenu;
struct DialogTemplate;

namespace velto::toolkit {

// Windows. Every function takes any handle: null, stale and foreign ones do nothing and
// return null, 0 or false.

/// True for the handle of a live window.
bool IsWindow(HWND hWnd);
/// Sends a message: to the attached sink's window procedure, else the class's own.
LRESULT Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
/// The window class's built-in procedure: what default processing does with a message.
LRESULT DefaultProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
/// The sink that receives the window's messages, or null.
WindowSink* AttachedSink(HWND hWnd);
/// True when the attached sink created the window (and destroys it when it goes).
bool AttachedOwnsWindow(HWND hWnd);
/// Makes sink the receiver of every message to the window; it is bound to hWnd.
void Attach(HWND hWnd, WindowSink* sink, bool ownsWindow);
/// Unbinds the attached sink, if any.
void Detach(HWND hWnd);
/// The receiver kept for a window that has none attached (made on demand by the framework
/// side, owned by the window, destroyed with it), or null.
WindowSink* Wrapper(HWND hWnd);
void SetWrapper(HWND hWnd, std::unique_ptr<WindowSink> wrapper);
/// Sends WM_DESTROY to the window and its children, then destroys them all.
void DestroyWindow(HWND hWnd);

/// The client area in device pixels, from the origin.
RECT ClientRect(HWND hWnd);
/// Marks a client rectangle (null: all of it) for repainting.
void Invalidate(HWND hWnd, const RECT* rect);
/// Starts or restarts timer id (WM_TIMER every ms milliseconds until the window goes).
bool SetTimer(HWND hWnd, UINT_PTR id, UINT ms);
bool KillTimer(HWND hWnd, UINT_PTR id);
/// The window's system menu, or null if it has none; revert puts it back to its default
/// items first.
CMenu* SystemMenu(HWND hWnd, bool revert);
bool IsIconic(HWND hWnd);
/// Shows, hides, minimizes or restores (SW_ values); true when it was visible before.
bool ShowWindow(HWND hWnd, int nCmdShow);
bool IsEnabled(HWND hWnd);
/// Input on or off; a top-level window keeps its look and just refuses input.
void SetEnabled(HWND hWnd, bool enabled);
/// Brings a top-level window to the front with the input focus.
void Activate(HWND hWnd);
/// The child with control identifier id, or null.
HWND ChildById(HWND hWnd, int id);
/// A child's control identifier; 0 for a top-level window.
int ControlId(HWND hWnd);
/// The top-level window a window belongs to (itself when it is one).
HWND TopLevel(HWND hWnd);

/// Runs as a window goes, with the sink that was attached (the application clears its main
/// window).
using DestroyHook = void (*)(WindowSink* attached);
void SetDestroyHook(DestroyHook hook);
/// Tells the toolkit where the application's main window is (F1 sends it ID_HELP).
using MainWindowQuery = HWND (*)();
void SetMainWindowQuery(MainWindowQuery query);

// Pens. Unknown handles do nothing and return null, -1 or false.

/// How many pens can be alive at once, plus one for the stock pen: the number of pen slots.
inline constexpr int kPenSlots = 65;
/// A new solid pen (width in logical units); null when every slot is taken.
HPEN CreatePenHandle(int style, int width, COLORREF color);
/// Frees a live pen; deleting the stock pen succeeds and frees nothing.
bool DeletePen(HPEN pen);
/// The style, width and colour of a live or stock pen.
bool PenInfo(HPEN pen, int* style, int* width, COLORREF* color);
/// A live or stock pen's slot, from 0 to kPenSlots - 1.
int PenSlot(HPEN pen);
/// The object a live pen is attached to (a CPen), or null; attaching to null detaches.
CGdiObject* PenOwner(HPEN pen);
void SetPenOwner(HPEN pen, CGdiObject* owner);
/// Pens created and not yet deleted, the stock pen left out.
int LivePenCount();

// Menus. Unknown handles do nothing and return null, -1 or false.

/// The CMenu that stands for a menu; lives as long as the menu.
CMenu* MenuFromHandle(HMENU hMenu);
bool AppendMenuSeparator(HMENU hMenu);
bool AppendMenuString(HMENU hMenu, UINT id, const char* text);
/// The number of items, separators included.
int MenuItemCount(HMENU hMenu);
/// Item pos (from 0): its command identifier (0 for a separator), whether it is a separator
/// and its text (valid while the menu is unchanged); false past the end.
bool MenuItem(HMENU hMenu, int pos, UINT* id, bool* separator, const char** text);

// Dialogs.

/// Builds the window of dialogTemplate with dialog attached (owned by owner, which may be
/// null), sends WM_INITDIALOG, gives the first tab stop the focus when that asks for it,
/// places the window and shows it when the template says WS_VISIBLE. Null when the window
/// went during WM_INITDIALOG. A modal one takes the input of the whole application.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, WindowSink* dialog,
                        bool modal);
/// Runs a modal dialog's nested event loop until EndModal or the window goes; showWhenIdle
/// shows the window once the loop runs.
void RunModal(HWND hWnd, bool showWhenIdle);
void EndModal(HWND hWnd);

// The application.

/// Starts the toolkit (the command line is not handed to it) under the given application
/// name (null: the toolkit's default), runs body and returns what body returns. A display
/// the toolkit cannot use is reported in one line on stderr, with status 1, instead.
int RunApplication(const char* programName, const char* appName, int (*body)());
/// Runs the event loop until QuitEventLoop.
void RunEventLoop();
void QuitEventLoop();
/// A handle for icon group nID from the registered resources, null if none.
HICON LoadIconResource(UINT nID);

// Painting.

/// The device context of the paint being recorded for hWnd, and the rectangle it repaints
/// (device pixels); null outside such a paint, or when a paint context already has it.
HDC BeginWindowPaint(HWND hWnd, RECT* paintRect);
/// Ends what BeginWindowPaint began.
void EndWindowPaint(HDC hDC);
/// A device context that draws nothing, at the screen's logical DPI; released with
/// ReleaseDiscardingDC.
HDC CreateDiscardingDC();
void ReleaseDiscardingDC(HDC hDC);
/// Makes owner the CDC that CDC::FromHandle returns for hDC (null: none).
void SetDCOwner(HDC hDC, CDC* owner);

// Device contexts: the drawing state and operations of any live HDC, in logical units.
// Null and unknown handles do nothing and return 0, a zero point or false.

/// The CDC of a handle: its owner, else a wrapper that lives as long as the context.
CDC* DCFromHandle(HDC hDC);
/// Sets MM_TEXT or MM_LOMETRIC and returns the previous mode; 0 for the others.
int SetMapMode(HDC hDC, int mode);
/// Puts logical (0, 0) at device pixel origin; returns the previous origin.
POINT SetViewportOrg(HDC hDC, POINT origin);
/// Moves the current position; returns the previous one.
POINT MoveTo(HDC hDC, POINT to);
/// A line from the current position, which moves to its end.
bool LineTo(HDC hDC, POINT to);
/// Selects a live or stock pen and returns the handle it replaces (null for an unknown pen).
HPEN SelectPen(HDC hDC, HPEN pen);
/// An icon with its top-left corner at a logical point; false for an unknown icon.
bool DrawIcon(HDC hDC, POINT topLeft, HICON icon);
/// Fills a rectangle of device pixels (right and bottom exclusive).
bool FillRect(HDC hDC, const RECT& rect, COLORREF color);

// Offscreen images.

/// A context drawing into a width × height image (times devicePixelRatio physical pixels)
/// filled with background, owned by owner; deleted with DeleteImageDC.
HDC CreateImageDC(CDC* owner, int width, int height, COLORREF background, double devicePixelRatio,
                  int logicalDpi);
void DeleteImageDC(HDC hDC);
/// The colour of physical pixel (x, y) with everything drawn so far; black outside.
COLORREF ImagePixel(HDC hDC, int x, int y);
/// Writes the image as PNG, atomically; false, and no file left behind, on failure.
bool SaveImagePng(HDC hDC, const char* path);
/// The image as PNG bytes in memory; false, and bytes empty, when it cannot be encoded.
bool EncodeImagePng(HDC hDC, std::string& bytes);
/// Row y (0 at the top) of physical pixels with everything drawn so far, each 0xffRRGGBB;
/// valid while the context lives and nothing more is drawn. y must lie inside the image.
const std::uint32_t* ImagePixelRow(HDC hDC, int y);
/// The image's physical size.
int ImagePixelWidth(HDC hDC);
int ImagePixelHeight(HDC hDC);

// Recording contexts.

/// A context that records what is drawn on it (MM_LOMETRIC at logicalDpi), owned by owner;
/// deleted with DeleteRecordingDC.
HDC CreateRecordingDC(CDC* owner, int logicalDpi);
void DeleteRecordingDC(HDC hDC);
/// What was drawn so far (empty for an unknown handle).
const std::vector<DcRecord>& Records(HDC hDC);
void ClearRecords(HDC hDC);
/// The pen selected now, as a SelectPen record.
DcRecord CurrentPen(HDC hDC);

}  // namespace velto::toolkit
