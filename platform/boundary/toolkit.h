// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The toolkit boundary: the windowing operations the framework (platform/*.cpp) asks of a port
// (platform/qt/, platform/win32/, the test port in tests/platform/port/), by handle, in plain
// types. A port implements every function declared here and compiles against this header and
// the basic types (win_types.h, win_defs.h, resource_types.h) alone.
//
// Sections: the application; windows; dialogs; painting; device contexts and pens; pictures;
// menus; the clipboard.
//
// What the framework relies on, where Win32 and other toolkits differ:
// - Handles. A handle names a live object. Once the object is gone its value may come back for
//   another one (Win32 reuses HWND values); the framework keeps its own handle-to-object maps
//   and clears a window's entry at WM_NCDESTROY, the last message a window gets.
// - Messages. Messages are the framework's (win_defs.h), with Windows' values. A window that
//   the framework handles (a dialog from CreateDialogWindow, a control after SubclassWindow)
//   delivers every message to its WindowProcedure, which hands what it does not handle to
//   CallDefaultProcedure.
// - Painting. WM_PAINT is sent for a window's invalid region; the window procedure brackets
//   its drawing with BeginPaint and EndPaint, which erase and validate that region. Drawing
//   reaches the screen clipped to it. BeginPaint outside such a WM_PAINT (the message sent by
//   hand) or for no window gives a context whose drawing shows nowhere.
// - One drawing path. Every context (a paint's, an image's, a document's) is drawn with the same
//   calls and keeps its own state: the framework holds the handle and nothing else.
// - Pens. A pen lives from CreatePen to DeleteObject; the framework deletes none while it is
//   selected into a context, and never the stock pen. How many pens may live at once is the
//   port's business (the framework's paint holds three).
#pragma once

#include <cstdint>
#include <string>

#include "resource_types.h"
#include "win_types.h"

namespace velto::toolkit {

// The application -----------------------------------------------------------------------------

/// Starts the toolkit under the given program path (argv[0]) and application name (null: the
/// toolkit's default), runs body and returns its result. The command line reaches nothing of
/// the toolkit. When no display can be used, says so in one line on stderr and returns 1
/// without running body.
int RunApplication(const char* programPath, const char* appName, int (*body)());
/// The path the program was started by (argv[0]), known before main runs; empty if unknown.
const char* ProgramPath();
/// Runs the application's event loop until QuitEventLoop; loops nest.
void RunEventLoop();
/// Ends the innermost RunEventLoop.
void QuitEventLoop();
/// Icon group id of the program: its resources (Win32's own, else the registered resource, which
/// may be null) give the pictures, the one of size pixels (0: the standard icon size) where
/// the port keeps icons of one size each. The handle lives as long as the process; null if none.
HICON LoadIcon(UINT id, const IconResource* resource, int size = 0);
/// A system metric (SM_CXICON, SM_CYICON, SM_CXSMICON, SM_CYSMICON); 0 for others.
int GetSystemMetrics(int index);

// Windows -------------------------------------------------------------------------------------

/// The framework's window procedure, called with every message of the windows it handles.
using WindowProcedure = LRESULT (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

/// True while hWnd names a window.
bool IsWindow(HWND hWnd);
/// Sends a message to the window's procedure (the framework's for windows it handles, else the
/// class's own) and returns its result; 0 for a null handle.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
/// The class's own processing of a message (what a window does unless told otherwise; Win32:
/// the procedure SubclassWindow replaced, for a dialog what the dialog manager does when its
/// dialog procedure returns FALSE).
LRESULT CallDefaultProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
/// From now on every message of the window goes to procedure first (Win32: subclassing).
bool SubclassWindow(HWND hWnd, WindowProcedure procedure);
/// One pointer per window kept for the framework (Win32: GWLP_USERDATA); null until set.
void SetWindowData(HWND hWnd, void* data);
void* GetWindowData(HWND hWnd);
/// Sends WM_DESTROY to the window, then to its children; then destroys them, each getting
/// WM_NCDESTROY as its last message (children first). A window the toolkit removes on its own
/// (at exit) gets WM_NCDESTROY too.
void DestroyWindow(HWND hWnd);

/// The client area in device pixels, left and top 0.
Rect GetClientRect(HWND hWnd);
/// The window's rectangle in screen coordinates (device pixels); for a top-level window its
/// frame included. Empty for a null or dead window.
Rect GetWindowRect(HWND hWnd);
/// A point in screen coordinates (device pixels) in the window's client coordinates.
Point ScreenToClient(HWND hWnd, Point screen);
/// Adds a client rectangle (null: all of it) to the window's invalid region, to be erased when
/// erase is set; a WM_PAINT follows once the message being handled has returned.
void InvalidateRect(HWND hWnd, const Rect* rect, bool erase);
/// Starts or restarts timer id: WM_TIMER (wParam id) about every ms milliseconds until
/// KillTimer or the window goes.
bool SetTimer(HWND hWnd, UINT_PTR id, UINT ms);
bool KillTimer(HWND hWnd, UINT_PTR id);
/// True while the window is minimized.
bool IsIconic(HWND hWnd);
/// Shows, hides, minimizes or restores the window (SW_ values); true when it was visible.
bool ShowWindow(HWND hWnd, int command);
/// True when the window takes input.
bool IsWindowEnabled(HWND hWnd);
/// Input on or off; a disabled top-level window keeps its look, painting and timers.
void EnableWindow(HWND hWnd, bool enable);
/// Brings a top-level window to the front with the input focus.
void SetActiveWindow(HWND hWnd);
/// The child with control identifier id, or null.
HWND GetDlgItem(HWND hWnd, int id);
/// A child's control identifier; 0 for a top-level window.
int GetDlgCtrlID(HWND hWnd);
/// The top-level window a window belongs to (itself when it is one); null for null.
HWND GetTopLevel(HWND hWnd);
/// The window's system menu, or null if it has none; revert puts back its default items and
/// returns null.
HMENU GetSystemMenu(HWND hWnd, bool revert);
/// Sets what assistive technology (a screen reader) reads as the window's description (UTF-8;
/// empty: none). Win32: the dynamic annotation PROPID_ACC_DESCRIPTION of the window's client
/// object; Qt: the widget's accessible description.
void SetAccessibleDescription(HWND hWnd, const char* text);

// Dialogs -------------------------------------------------------------------------------------

/// Builds the window of dialogTemplate and its controls, hidden, owned by owner (may be null),
/// with procedure as its window procedure and data as its window data; sends it WM_INITDIALOG;
/// gives the first tab stop the focus when that returns nonzero; places the window as the
/// template says (centred over owner, else relative to it) and shows it when the template has
/// WS_VISIBLE. A modal dialog with an owner is marked so for the window system (one without is
/// modal to nothing and is a normal top-level window); the framework disables the owner itself.
/// Null when the window went during WM_INITDIALOG.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, bool modal,
                        WindowProcedure procedure, void* data);
/// Runs a nested event loop for a modal dialog until EndModalLoop or the window goes; with
/// showWhenIdle, the window is shown once the loop has nothing else to do.
void RunModalLoop(HWND hWnd, bool showWhenIdle);
/// Ends RunModalLoop (or keeps it from starting).
void EndModalLoop(HWND hWnd);
/// A rectangle in the dialog's units in its client pixels, as its controls were placed: x and
/// widths × the font's base width / 4, y and heights × its base height / 8 (Win32:
/// MapDialogRect). The rectangle unchanged for a window that is not a dialog.
Rect MapDialogRect(HWND hDlg, Rect dialogUnits);

// Painting ------------------------------------------------------------------------------------

/// What BeginPaint hands out and EndPaint takes back (Win32: PAINTSTRUCT).
struct PaintStruct {
    HDC hdc = nullptr;
    /// The bounding rectangle of the region being repainted, in device pixels.
    Rect paint;
};

/// Begins painting: the paint context and what it repaints. For a null window, a context that
/// shows nowhere with nothing to repaint (as outside a paint); null only for a dead window.
HDC BeginPaint(HWND hWnd, PaintStruct* paint);
/// Ends what BeginPaint began; the context goes.
void EndPaint(HWND hWnd, const PaintStruct* paint);

// Device contexts and pens (logical units) ----------------------------------------------------

/// True while hDC names a device context (Win32: GetObjectType gives OBJ_DC).
bool IsDeviceContext(HDC hDC);
/// LOGPIXELSX or LOGPIXELSY: the device pixels per inch that MM_LOMETRIC maps at (254 logical
/// units), the context's logical DPI; 0 for another index or a dead context.
int GetDeviceCaps(HDC hDC, int index);
/// Sets MM_TEXT or MM_LOMETRIC and returns the previous mode; 0, and no change, for others.
int SetMapMode(HDC hDC, int mode);
/// Puts logical (0, 0) at device pixel (x, y); the previous origin into previous (may be null).
bool SetViewportOrgEx(HDC hDC, int x, int y, Point* previous);
/// Moves the current position; the previous one into previous (may be null).
bool MoveToEx(HDC hDC, int x, int y, Point* previous);
/// A line in the selected pen from the current position, which moves to (x, y). Wide pens have
/// round ends, so a zero-length line is a dot as wide as the pen.
bool LineTo(HDC hDC, int x, int y);
/// Selects a pen; returns the pen it replaces, null (and no change) for anything but a pen.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ pen);
/// An icon at its standard size with its top-left corner at a logical point.
bool DrawIcon(HDC hDC, int x, int y, HICON icon);
/// Text (UTF-8) in rect under MM_TEXT (device pixels from the viewport origin), as Windows'
/// DrawText with DT_LEFT | DT_TOP | DT_NOPREFIX: lines broken at '\n' only, from rect's
/// top-left, clipped to rect, in the window text colour (black) on no background. On a window's
/// paint context in the window's own font (a dialog's: its dialog font; Win32: WM_GETFONT).
/// A picture (an image or a document context) leaves text out. False for a dead context.
bool DrawText(HDC hDC, const char* text, const Rect& rect);

/// A solid pen (PS_SOLID), width in logical units (0: one device pixel); null if none can be made.
HPEN CreatePen(int style, int width, COLORREF color);
/// Deletes a pen; false for anything else. Deleting the stock pen succeeds and does nothing.
bool DeleteObject(HGDIOBJ object);
/// BLACK_PEN: the stock pen every context starts with (solid, black, one pixel); null for others.
HGDIOBJ GetStockObject(int object);

// Pictures ------------------------------------------------------------------------------------
// A picture is a device context that no window shows: an image in memory or an SVG document.
// It is drawn with the same calls as a window's paint context, starts as every context does
// (MM_TEXT, origin and current position at (0, 0), the stock pen), maps MM_LOMETRIC at the
// logical DPI it was made with, and needs no display.

/// A context drawing into a width × height image of device pixels (times devicePixelRatio
/// physical pixels) filled with background, MM_LOMETRIC at logicalDpi. Null when it cannot be
/// made (a side not positive, too little memory).
HDC CreateImageContext(int width, int height, COLORREF background, double devicePixelRatio,
                       int logicalDpi);
/// A context drawing into an SVG document of width × height device pixels (one user unit each)
/// filled with background, MM_LOMETRIC at logicalDpi, titled title (UTF-8), written with
/// SvgWriter (svg_writer.h) so that every port's documents are the same bytes. A document holds
/// lines and dots; it leaves icons out. Null when it cannot be made (a side not positive).
HDC CreateDocumentContext(int width, int height, COLORREF background, int logicalDpi,
                          const char* title);
/// The physical size of an image context; false (both 0) for any other context.
bool GetImageSize(HDC hDC, int* width, int* height);
/// Row y (0 at the top) of an image context's physical pixels, each 0xffRRGGBB, with everything
/// drawn so far; valid until more is drawn or the context goes. Null for another context or a
/// row outside the image.
const std::uint32_t* GetImageRow(HDC hDC, int y);
/// An image context's pixels as PNG; false (bytes cleared) when they could not be encoded.
bool EncodeImagePng(HDC hDC, std::string& bytes);
/// Ends a document context's drawing and hands out the document; false (bytes cleared) when
/// it could not be made. Drawing after it changes nothing.
bool FinishDocument(HDC hDC, std::string& bytes);
/// Deletes a context made by CreateImageContext or CreateDocumentContext; false for others.
bool DeleteDC(HDC hDC);

/// What receives a message of the picture code while messages are held: one line of text.
using MessageCollector = void (*)(void* context, const char* line);
/// From now on the toolkit's warnings and information (not its debug lines) go to collect
/// instead of stderr, and what is written to stderr meanwhile (an encoder that writes there
/// itself) is held. A fatal message still ends the process, after what was held has gone to
/// collect. Not nested.
void HoldMessages(MessageCollector collect, void* context);
/// Gives stderr back and passes each line written to it meanwhile to collect. Once per
/// HoldMessages.
void ReleaseHeldOutput(MessageCollector collect, void* context);
/// The toolkit's messages go where they went before HoldMessages.
void EndHoldingMessages();

// Menus ---------------------------------------------------------------------------------------

/// Appends a separator (MF_SEPARATOR) or a string item (MF_STRING, command id, text with '&'
/// before the access key and a tab before the shortcut).
bool AppendMenu(HMENU hMenu, UINT flags, UINT_PTR id, const char* text);
/// The number of items, separators included; -1 for an unknown menu.
int GetMenuItemCount(HMENU hMenu);
/// Item pos's command identifier: 0 for a separator, (UINT)-1 past the end.
UINT GetMenuItemID(HMENU hMenu, int pos);
/// The text of an item by position (MF_BYPOSITION) or command (MF_BYCOMMAND) into buffer (size
/// bytes, NUL-terminated; null: nothing copied); its length, 0 if there is no such item.
int GetMenuString(HMENU hMenu, UINT item, char* buffer, int size, UINT flags);
/// Puts a check mark on an item (MF_CHECKED) or takes it away (MF_UNCHECKED), found by command
/// (MF_BYCOMMAND) or position (MF_BYPOSITION); the menu shows the mark whenever it is shown.
/// The item's state before (MF_CHECKED or MF_UNCHECKED), or (DWORD)-1 if there is no such item.
DWORD CheckMenuItem(HMENU hMenu, UINT item, UINT flags);

// The clipboard -------------------------------------------------------------------------------

/// Puts a picture on the clipboard in place of what it held, for the program of window hWnd:
/// image, an image context (CreateImageContext), as an opaque bitmap of its physical pixels
/// (PNG, image/png, where the clipboard offers types: X11, Wayland; on Win32 a CF_DIB of 32
/// bits a pixel with alpha 255), and beside it document, a document context
/// (CreateDocumentContext; may be null), as a vector picture of what was drawn into it: its
/// SVG (image/svg+xml) where the clipboard offers types, an enhanced metafile
/// (CF_ENHMETAFILE) on Win32. Both contexts stay the caller's; the document is finished
/// (FinishDocument gives nothing more). False when the window is gone, image is no image
/// context or the clipboard cannot be had.
bool CopyPictureToClipboard(HWND hWnd, HDC image, HDC document);

}  // namespace velto::toolkit
