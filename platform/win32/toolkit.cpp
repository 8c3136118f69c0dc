// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The Win32 port of the toolkit boundary: USER32, GDI32 and the common controls' trackbar.
// Nearly every operation is the Win32 call of the same name; what the port adds is the
// framework's window procedure on the windows it handles (dialogs from CreateDialogWindow,
// controls after SubclassWindow), the dialogs' in-memory templates, and the event loops,
// which hand keyboard messages to IsDialogMessageW so that Tab, the arrow keys, Enter, Esc
// and the mnemonics work as in every Windows dialog.
//
// Sections: text; the windows the framework handles; value tips; the application; windows;
// dialogs; painting; menus; the clipboard. Device contexts, pens and pictures are in
// device_context.cpp, so that a program that only draws pictures links no window code.
#include <windows.h>
// <commctrl.h> needs <windows.h> before it.
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Through these the basic types (win_types.h) make SendMessage, LoadIcon, AppendMenu and
// GetMenuString the boundary's names, not <windows.h>'s A/W macros; this file calls the W
// functions by name.
#include "dialog_dpi.h"
#include "dialog_template_builder.h"
#include "document_context.h"
#include "dpi_functions.h"
#include "picture_context.h"
#include "resource_icons.h"
#include "toolkit.h"

namespace velto::toolkit {

namespace {

// Text ------------------------------------------------------------------------------------------

std::wstring Wide(const char* utf8) {
    if (utf8 == nullptr) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
    return text;
}

std::string Utf8(const wchar_t* text, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// The windows the framework handles --------------------------------------------------------------

/// What the port keeps for a window: the framework's procedure and data, the class's own
/// procedure that the framework's default processing calls, and, for a dialog, its modal
/// loop's end.
struct WindowEntry {
    WindowProcedure procedure = nullptr;
    WNDPROC original = nullptr;
    void* data = nullptr;
    bool dialog = false;
    bool modalEnded = false;
    /// A dialog's template, to lay it out again at another DPI.
    std::shared_ptr<win32::DialogDpi> dpi;
};

// The DPI the program's windows were last laid out at, which the system metrics are given at:
// the system's until a window moves to a screen of another scale.
UINT g_windowsDpi = 0;

std::unordered_map<HWND, WindowEntry>& Entries() {
    static auto* const entries = new std::unordered_map<HWND, WindowEntry>();
    return *entries;
}

WindowEntry* Find(HWND hWnd) {
    const auto it = Entries().find(hWnd);
    return it == Entries().end() ? nullptr : &it->second;
}

// Every message of a handled window reaches the framework first. The framework ends at
// WM_NCDESTROY without default processing; the class's own cleanup runs after it.
LRESULT CALLBACK HandledWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowEntry* entry = Find(hWnd);
    if (entry == nullptr) return DefWindowProcW(hWnd, message, wParam, lParam);
    const WindowProcedure procedure = entry->procedure;
    const WNDPROC original = entry->original;
    if (message == WM_NCDESTROY) {
        if (procedure != nullptr) procedure(hWnd, message, wParam, lParam);
        win32::DpiFunctions::ForgetLaidOutAt(hWnd);
        Entries().erase(hWnd);
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        return CallWindowProcW(original, hWnd, message, wParam, lParam);
    }
    if (procedure == nullptr) return CallWindowProcW(original, hWnd, message, wParam, lParam);
    return procedure(hWnd, message, wParam, lParam);
}

void Handle(HWND hWnd, WindowProcedure procedure, bool dialog) {
    WindowEntry& entry = Entries()[hWnd];
    entry.procedure = procedure;
    entry.dialog = dialog;
    if (entry.original == nullptr) {
        entry.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HandledWindowProc)));
    }
}

/// What CreateDialogWindow hands to the dialog procedure's WM_INITDIALOG.
struct DialogStart {
    WindowProcedure procedure;
    void* data;
};

// The dialog procedure of every dialog: at WM_INITDIALOG the window becomes a handled one and
// the framework gets the message; from then on the framework's procedure sees everything
// first, and its default processing (the dialog class's, DefDlgProcW) finds nothing done here.
INT_PTR CALLBACK StartDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG || Find(hWnd) != nullptr) return FALSE;
    const auto* start = reinterpret_cast<const DialogStart*>(lParam);
    Handle(hWnd, start->procedure, true);
    Find(hWnd)->data = start->data;
    return start->procedure(hWnd, WM_INITDIALOG, wParam, 0);
}

// Keyboard messages for a dialog go to the dialog manager, as in every Windows program.
bool DialogMessage(MSG& msg) {
    const HWND root = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    const WindowEntry* entry = root != nullptr ? Find(root) : nullptr;
    return entry != nullptr && entry->dialog && IsDialogMessageW(root, &msg);
}

// One message of an event loop; false for WM_QUIT, which stays for the outer loops.
bool PumpMessage() {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    if (!DialogMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

std::vector<bool>& LoopEnds() {
    static auto* const ends = new std::vector<bool>();
    return *ends;
}

void Wake() {
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

// Centres a dialog over its owner, or over the work area of its monitor when it has none,
// kept inside that work area.
void PlaceDialog(HWND hWnd, HWND owner) {
    RECT window{};
    ::GetWindowRect(hWnd, &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner != nullptr ? owner : hWnd, MONITOR_DEFAULTTONEAREST),
                    &monitor);
    RECT over = monitor.rcWork;
    if (owner != nullptr && IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &over);
    }
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    LONG x = over.left + (over.right - over.left - width) / 2;
    LONG y = over.top + (over.bottom - over.top - height) / 2;
    const RECT& work = monitor.rcWork;
    x = std::max(work.left, std::min(x, work.right - width));
    y = std::max(work.top, std::min(y, work.bottom - height));
    SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Value tips ------------------------------------------------------------------------------------

// A trackbar with TBS_TOOLTIPS shows its position in its tip while the thumb is dragged. The
// port gives the tip the text the trackbar's parent answers to WM_NOTIFY (TTN_GETDISPINFOA, as
// every port asks it), and shows it for a while after a key moved the thumb too.

constexpr UINT_PTR kValueTipSubclass = 1;
constexpr UINT_PTR kValueTipTimer = 0x5654;  // the trackbar's own timers are 1 and 2
constexpr UINT kValueTipLingerMs = 1500;
// Pixels between the tip and the control.
constexpr int kValueTipGap = 2;

/// The tip's tool as the trackbar registered it, its text pointing at text.
bool ValueTipTool(HWND tip, TTTOOLINFOW& tool, wchar_t* text) {
    tool = TTTOOLINFOW{};
    tool.cbSize = sizeof tool;
    if (SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) {
        return false;
    }
    tool.lpszText = text;
    return true;
}

/// What the trackbar's parent wants the tip to say at the position now; the position itself
/// unless it says otherwise.
std::wstring AskValueTipText(HWND trackbar) {
    TipDisplayInfo info{};
    std::snprintf(info.szText, sizeof info.szText, "%ld",
                  static_cast<long>(SendMessageW(trackbar, TBM_GETPOS, 0, 0)));
    const int id = ::GetDlgCtrlID(trackbar);
    info.hdr = {trackbar, static_cast<UINT_PTR>(id), TTN_GETDISPINFOA};
    SendMessageW(GetParent(trackbar), WM_NOTIFY, static_cast<WPARAM>(id),
                 reinterpret_cast<LPARAM>(&info));
    return Wide(info.lpszText != nullptr ? info.lpszText : info.szText);
}

// The tip gets the parent's text and is put beside the thumb: left of a vertical trackbar,
// above a horizontal one, as the trackbar places its tip by default.
void UpdateValueTip(HWND trackbar, HWND tip) {
    std::wstring text = AskValueTipText(trackbar);
    TTTOOLINFOW tool;
    if (!ValueTipTool(tip, tool, text.data())) return;
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT thumb{};
    SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    MapWindowPoints(trackbar, nullptr, reinterpret_cast<POINT*>(&thumb), 2);
    RECT bar{};
    ::GetWindowRect(trackbar, &bar);
    const LRESULT size = SendMessageW(tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&tool));
    const int width = LOWORD(size);
    const int height = HIWORD(size);
    const bool vertical = (GetWindowLongPtrW(trackbar, GWL_STYLE) & TBS_VERT) != 0;
    const int x =
        vertical ? bar.left - kValueTipGap - width : (thumb.left + thumb.right - width) / 2;
    const int y =
        vertical ? (thumb.top + thumb.bottom - height) / 2 : bar.top - kValueTipGap - height;
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
}

// The text and place come first: a tip shows the text it held when it was activated.
void ShowValueTip(HWND trackbar, HWND tip, bool show) {
    if (show) UpdateValueTip(trackbar, tip);
    wchar_t none[1] = {};
    TTTOOLINFOW tool;
    if (!ValueTipTool(tip, tool, none)) return;
    SendMessageW(tip, TTM_TRACKACTIVATE, show ? TRUE : FALSE, reinterpret_cast<LPARAM>(&tool));
}

// Below the framework's procedure (if any) and above the trackbar's own: after the trackbar
// has moved its thumb, the tip follows.
LRESULT CALLBACK ValueTipProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                              UINT_PTR /*id*/, DWORD_PTR /*data*/) {
    // The trackbar's own messages that this procedure sends pass straight through.
    switch (message) {
        case WM_TIMER:
        case WM_NCDESTROY:
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_KEYDOWN:
        case WM_KILLFOCUS:
            break;
        default:
            return DefSubclassProc(hWnd, message, wParam, lParam);
    }
    const auto tip = reinterpret_cast<HWND>(SendMessageW(hWnd, TBM_GETTOOLTIPS, 0, 0));
    if (message == WM_TIMER && wParam == kValueTipTimer) {
        ::KillTimer(hWnd, kValueTipTimer);
        if (tip != nullptr && GetCapture() != hWnd) ShowValueTip(hWnd, tip, false);
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(hWnd, &ValueTipProc, kValueTipSubclass);
    const LRESULT before = SendMessageW(hWnd, TBM_GETPOS, 0, 0);
    const LRESULT result = DefSubclassProc(hWnd, message, wParam, lParam);
    if (tip == nullptr || !::IsWindow(hWnd)) return result;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
            // The trackbar shows its tip while the thumb is held.
            if (IsWindowVisible(tip)) UpdateValueTip(hWnd, tip);
            break;
        case WM_KEYDOWN:
            if (GetCapture() != hWnd && SendMessageW(hWnd, TBM_GETPOS, 0, 0) != before) {
                ShowValueTip(hWnd, tip, true);
                ::SetTimer(hWnd, kValueTipTimer, kValueTipLingerMs, nullptr);
            }
            break;
        case WM_KILLFOCUS:
            if (GetCapture() != hWnd) {
                ::KillTimer(hWnd, kValueTipTimer);
                ShowValueTip(hWnd, tip, false);
            }
            break;
        default:
            break;
    }
    return result;
}

// Every trackbar of a new dialog that has TBS_TOOLTIPS gets its value tip.
void KeepValueTips(HWND dialog) {
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            if (lstrcmpiW(name, TRACKBAR_CLASSW) == 0 &&
                (GetWindowLongPtrW(child, GWL_STYLE) & TBS_TOOLTIPS) != 0) {
                SetWindowSubclass(child, &ValueTipProc, kValueTipSubclass, 0);
            }
            return TRUE;
        },
        0);
}

std::string& ProgramPathStorage() {
    static auto* const path = new std::string([] {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length =
                GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length < path.size()) return Utf8(path.data(), static_cast<int>(length));
            path.resize(path.size() * 2);
        }
    }());
    return *path;
}

RECT ToRect(const Rect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

Rect FromRect(const RECT& rect) {
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

// The application --------------------------------------------------------------------------------

int RunApplication(const char* /*programPath*/, const char* /*appName*/, int (*body)()) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    return body();
}

const char* ProgramPath() {
    return ProgramPathStorage().c_str();
}

void RunEventLoop() {
    LoopEnds().push_back(false);
    const std::size_t depth = LoopEnds().size();
    while (!LoopEnds()[depth - 1] && PumpMessage()) {
    }
    LoopEnds().pop_back();
}

void QuitEventLoop() {
    if (!LoopEnds().empty()) LoopEnds().back() = true;
    Wake();
}

HICON LoadIcon(UINT id, const IconResource* /*resource*/, int size) {
    // The program's own icon resources (res/windows).
    return win32::ResourceIcons::Load(id, size);
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXSMICON:
        case SM_CYSMICON:
            if (g_windowsDpi == 0) g_windowsDpi = win32::DpiFunctions::ForWindow(nullptr);
            return win32::DpiFunctions::SystemMetric(index, g_windowsDpi);
        default:
            return 0;
    }
}

// Windows ----------------------------------------------------------------------------------------

bool IsWindow(HWND hWnd) {
    return hWnd != nullptr && ::IsWindow(hWnd) != FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return hWnd != nullptr ? SendMessageW(hWnd, message, wParam, lParam) : 0;
}

LRESULT CallDefaultProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowEntry* entry = Find(hWnd);
    if (message == WM_DPICHANGED && entry != nullptr && entry->dpi != nullptr && lParam != 0) {
        // Moved to a screen of another scale: laid out again in the suggested rectangle, at
        // the new DPI, as Windows' dialog manager does for a per-monitor aware dialog.
        const std::shared_ptr<win32::DialogDpi> dpi = entry->dpi;
        g_windowsDpi = HIWORD(wParam);
        dpi->Change(hWnd, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        // The caption's and the taskbar's icons drawn from the images for the new size, not
        // scaled from the old.
        win32::ResourceIcons::FollowDpi(hWnd, HIWORD(wParam));
        return 0;
    }
    if (entry != nullptr && entry->original != nullptr) {
        return CallWindowProcW(entry->original, hWnd, message, wParam, lParam);
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

bool SubclassWindow(HWND hWnd, WindowProcedure procedure) {
    if (!toolkit::IsWindow(hWnd)) return false;
    Handle(hWnd, procedure, false);
    return true;
}

void SetWindowData(HWND hWnd, void* data) {
    if (WindowEntry* entry = Find(hWnd)) {
        entry->data = data;
    } else if (toolkit::IsWindow(hWnd) && data != nullptr) {
        // The entry must go with the window, whose handle Windows may give to another one:
        // the window passes through the port's procedure, which forgets it at WM_NCDESTROY.
        Handle(hWnd, nullptr, false);
        Find(hWnd)->data = data;
    }
}

void* GetWindowData(HWND hWnd) {
    const WindowEntry* entry = Find(hWnd);
    return entry != nullptr && toolkit::IsWindow(hWnd) ? entry->data : nullptr;
}

void DestroyWindow(HWND hWnd) {
    if (toolkit::IsWindow(hWnd)) ::DestroyWindow(hWnd);
}

Rect GetClientRect(HWND hWnd) {
    RECT rect{};
    ::GetClientRect(hWnd, &rect);
    return FromRect(rect);
}

Rect GetWindowRect(HWND hWnd) {
    RECT rect{};
    if (!toolkit::IsWindow(hWnd) || !::GetWindowRect(hWnd, &rect)) return {};
    return FromRect(rect);
}

Point ScreenToClient(HWND hWnd, Point screen) {
    POINT p{screen.x, screen.y};
    ::ScreenToClient(hWnd, &p);
    return {p.x, p.y};
}

void InvalidateRect(HWND hWnd, const Rect* rect, bool erase) {
    if (rect == nullptr) {
        ::InvalidateRect(hWnd, nullptr, erase ? TRUE : FALSE);
        return;
    }
    const RECT area = ToRect(*rect);
    ::InvalidateRect(hWnd, &area, erase ? TRUE : FALSE);
}

bool SetTimer(HWND hWnd, UINT_PTR id, UINT ms) {
    return ::SetTimer(hWnd, id, ms, nullptr) != 0;
}

bool KillTimer(HWND hWnd, UINT_PTR id) {
    return ::KillTimer(hWnd, id) != FALSE;
}

bool IsIconic(HWND hWnd) {
    return ::IsIconic(hWnd) != FALSE;
}

bool ShowWindow(HWND hWnd, int command) {
    return toolkit::IsWindow(hWnd) && ::ShowWindow(hWnd, command) != FALSE;
}

bool IsWindowEnabled(HWND hWnd) {
    return toolkit::IsWindow(hWnd) && ::IsWindowEnabled(hWnd) != FALSE;
}

void EnableWindow(HWND hWnd, bool enable) {
    if (toolkit::IsWindow(hWnd)) ::EnableWindow(hWnd, enable ? TRUE : FALSE);
}

void SetActiveWindow(HWND hWnd) {
    if (!toolkit::IsWindow(hWnd)) return;
    SetForegroundWindow(hWnd);
    ::SetActiveWindow(hWnd);
}

HWND GetDlgItem(HWND hWnd, int id) {
    return toolkit::IsWindow(hWnd) ? ::GetDlgItem(hWnd, id) : nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    if (!toolkit::IsWindow(hWnd) || (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) == 0) return 0;
    return ::GetDlgCtrlID(hWnd);
}

HWND GetTopLevel(HWND hWnd) {
    return toolkit::IsWindow(hWnd) ? GetAncestor(hWnd, GA_ROOT) : nullptr;
}

HMENU GetSystemMenu(HWND hWnd, bool revert) {
    return toolkit::IsWindow(hWnd) ? ::GetSystemMenu(hWnd, revert ? TRUE : FALSE) : nullptr;
}

// A dynamic annotation of the window's client object, which oleacc hands to screen readers in
// place of the description the window would give itself.
void SetAccessibleDescription(HWND hWnd, const char* text) {
    if (!toolkit::IsWindow(hWnd)) return;
    // COM for the window's thread as long as the process runs, and the annotation service made
    // once: a tick may change the text.
    static IAccPropServices* const services = [] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
            return static_cast<IAccPropServices*>(nullptr);
        }
        return made;
    }();
    if (services == nullptr) return;
    const std::wstring wide = Wide(text);
    MSAAPROPID description = PROPID_ACC_DESCRIPTION;
    if (wide.empty()) {
        services->ClearHwndProps(hWnd, OBJID_CLIENT, CHILDID_SELF, &description, 1);
    } else {
        services->SetHwndPropStr(hWnd, OBJID_CLIENT, CHILDID_SELF, description, wide.c_str());
    }
}

// Dialogs ----------------------------------------------------------------------------------------

HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, bool /*modal*/,
                        WindowProcedure procedure, void* data) {
    const std::vector<WORD> words = win32::DialogTemplateBuilder::Build(dialogTemplate);
    DialogStart start{procedure, data};
    const HWND hWnd = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
        &StartDialogProc, reinterpret_cast<LPARAM>(&start));
    if (!toolkit::IsWindow(hWnd)) return nullptr;
    if (WindowEntry* made = Find(hWnd))
        made->dpi = std::make_shared<win32::DialogDpi>(dialogTemplate);
    KeepValueTips(hWnd);
    PlaceDialog(hWnd, toolkit::IsWindow(owner) ? owner : nullptr);
    const WindowEntry* entry = Find(hWnd);
    if ((dialogTemplate.style & WS_VISIBLE) != 0 && (entry == nullptr || !entry->modalEnded)) {
        ::ShowWindow(hWnd, SW_SHOWNORMAL);
    }
    return hWnd;
}

void RunModalLoop(HWND hWnd, bool showWhenIdle) {
    while (toolkit::IsWindow(hWnd)) {
        const WindowEntry* entry = Find(hWnd);
        if (entry == nullptr || entry->modalEnded) break;
        MSG msg;
        if (showWhenIdle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::ShowWindow(hWnd, SW_SHOWNORMAL);
            showWhenIdle = false;
        }
        if (!PumpMessage()) break;
    }
}

void EndModalLoop(HWND hWnd) {
    if (WindowEntry* entry = Find(hWnd)) entry->modalEnded = true;
    Wake();
}

Rect MapDialogRect(HWND hDlg, Rect dialogUnits) {
    // Laid out again at another DPI, the dialog's units are its new font's, which the dialog
    // manager does not know.
    const WindowEntry* entry = Find(hDlg);
    SIZE units{};
    if (entry != nullptr && entry->dpi != nullptr && entry->dpi->BaseUnits(units)) {
        const Rect& r = dialogUnits;
        return Rect{MulDiv(r.left, units.cx, 4), MulDiv(r.top, units.cy, 8),
                    MulDiv(r.right, units.cx, 4), MulDiv(r.bottom, units.cy, 8)};
    }
    RECT rect = ToRect(dialogUnits);
    if (!toolkit::IsWindow(hDlg) || !::MapDialogRect(hDlg, &rect)) return dialogUnits;
    return FromRect(rect);
}

// Painting ---------------------------------------------------------------------------------------

HDC BeginPaint(HWND hWnd, PaintStruct* paint) {
    if (hWnd == nullptr) {
        // No window: a memory context, whose drawing shows nowhere.
        const HDC nowhere = CreateCompatibleDC(nullptr);
        if (paint != nullptr) *paint = PaintStruct{nowhere, Rect{}};
        return nowhere;
    }
    if (!toolkit::IsWindow(hWnd)) return nullptr;
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(hWnd, &ps);
    if (paint != nullptr) {
        paint->hdc = hdc;
        paint->paint = FromRect(ps.rcPaint);
    }
    return hdc;
}

void EndPaint(HWND hWnd, const PaintStruct* paint) {
    if (paint == nullptr) return;
    if (hWnd == nullptr) {
        ::DeleteDC(paint->hdc);
        return;
    }
    PAINTSTRUCT ps{};
    ps.hdc = paint->hdc;
    ps.rcPaint = ToRect(paint->paint);
    ::EndPaint(hWnd, &ps);
}

// Menus ------------------------------------------------------------------------------------------

bool AppendMenu(HMENU hMenu, UINT flags, UINT_PTR id, const char* text) {
    if ((flags & MF_SEPARATOR) != 0) return AppendMenuW(hMenu, flags, id, nullptr) != FALSE;
    const std::wstring wide = Wide(text);
    return AppendMenuW(hMenu, flags, id, wide.c_str()) != FALSE;
}

int GetMenuItemCount(HMENU hMenu) {
    return ::GetMenuItemCount(hMenu);
}

UINT GetMenuItemID(HMENU hMenu, int pos) {
    return ::GetMenuItemID(hMenu, pos);
}

int GetMenuString(HMENU hMenu, UINT item, char* buffer, int size, UINT flags) {
    const int length = GetMenuStringW(hMenu, item, nullptr, 0, flags);
    if (length <= 0) {
        if (buffer != nullptr && size > 0) buffer[0] = '\0';
        return 0;
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetMenuStringW(hMenu, item, text.data(), length + 1, flags);
    const std::string utf8 = Utf8(text.c_str(), length);
    if (buffer != nullptr && size > 0) {
        const std::size_t copied = std::min(utf8.size(), static_cast<std::size_t>(size - 1));
        utf8.copy(buffer, copied);
        buffer[copied] = '\0';
    }
    return static_cast<int>(utf8.size());
}

// Checked items: the window's menu (the teaching window's Trace) shows the mark.
DWORD CheckMenuItem(HMENU hMenu, UINT item, UINT flags) {
    return ::CheckMenuItem(hMenu, item, flags);
}

// The clipboard ----------------------------------------------------------------------------------

// The image as a device-independent bitmap (CF_DIB: a BITMAPINFOHEADER and 32-bit rows,
// bottom-up, each pixel B, G, R and an alpha of 255, so that a program that reads the fourth
// byte as alpha pastes it opaque) and the document beside it as an enhanced metafile.
bool CopyPictureToClipboard(HWND hWnd, HDC image, HDC document) {
    int width = 0;
    int height = 0;
    if (!toolkit::IsWindow(hWnd) || !GetImageSize(image, &width, &height)) return false;
    const SIZE_T rowBytes = static_cast<SIZE_T>(width) * 4;
    const SIZE_T bytes = sizeof(BITMAPINFOHEADER) + rowBytes * static_cast<SIZE_T>(height);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return false;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof *header;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    auto* rows = reinterpret_cast<BYTE*>(header + 1);
    bool copied = true;
    for (int y = 0; y < height && copied; ++y) {
        // 0xffRRGGBB in memory is B, G, R, 255.
        const std::uint32_t* row = GetImageRow(image, y);
        copied = row != nullptr;
        if (copied)
            std::memcpy(rows + rowBytes * static_cast<SIZE_T>(height - 1 - y), row, rowBytes);
    }
    GlobalUnlock(memory);
    auto* vector = dynamic_cast<win32::DocumentContext*>(win32::PictureContext::Find(document));
    HENHMETAFILE metafile = vector != nullptr ? vector->Metafile() : nullptr;
    if (vector != nullptr) {
        std::string svg;
        vector->Finish(svg);
    }
    if (copied && OpenClipboard(hWnd)) {
        const bool placed = EmptyClipboard() && SetClipboardData(CF_DIB, memory) != nullptr;
        // The clipboard owns what it took.
        const bool vectorPlaced =
            placed && metafile != nullptr && SetClipboardData(CF_ENHMETAFILE, metafile) != nullptr;
        CloseClipboard();
        if (metafile != nullptr && !vectorPlaced) DeleteEnhMetaFile(metafile);
        if (placed) return true;
    } else if (metafile != nullptr) {
        DeleteEnhMetaFile(metafile);
    }
    GlobalFree(memory);
    return false;
}

}  // namespace velto::toolkit
