// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The web port of the toolkit boundary: the windows are the port's own records, shown by the
// page (library_velto.js) as DOM elements placed from the dialog templates in dialog units;
// painting goes to a canvas; the event loops, main and modal, take the page's events off one
// queue and suspend the program (ASYNCIFY) while it is empty, so that the browser runs on.
//
// Sections: the windows; the loops; the application; windows; dialogs; painting; device
// contexts and pens; pictures; menus; the clipboard.
#include "toolkit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas_context.h"
#include "page.h"
#include "svg_writer.h"
#include "win_defs.h"

namespace velto::toolkit {

namespace {

using web::CanvasContext;
using web::CanvasPen;

// The windows -----------------------------------------------------------------------------------

constexpr DWORD kButtonTypeMask = 0x000F;
// A static's type is a number in the low five bits of its style, not a flag, so it is masked out
// and compared with SS_ICON as a whole.
constexpr DWORD kStaticTypeMask = 0x001F;

// Chosen in AddControl from the template's class name. PushButton stands for every button type but
// the group box, and Other for a class name the port does not know.
enum class WindowClass { Dialog, PushButton, GroupBox, Static, Trackbar, Other };

// The text keeps its & prefixes and the tab before a shortcut. A separator has id 0 and an empty
// text.
struct MenuItem {
    UINT id = 0;
    bool separator = false;
    std::string text;
    bool checked = false;
};

// A dialog or a control. State::windows owns the record; parent, owner and children are plain
// pointers into that map, so Release has to unlink a window from them before it erases it. A
// control has a parent, a dialog at most an owner.
struct Window {
    int number = 0;
    WindowClass windowClass = WindowClass::Other;
    DWORD style = 0;
    // Null for a control until it is subclassed; SendMessage then goes straight to ClassProcedure.
    WindowProcedure procedure = nullptr;
    void* data = nullptr;
    Window* parent = nullptr;
    Window* owner = nullptr;
    std::vector<Window*> children;
    int id = 0;
    // Where the client area's top-left lies: in the parent's client area for a control, on the
    // page for a dialog (its own origin; the page places it, and only the offsets between a
    // dialog and its controls mean anything to the program).
    Point origin;
    // Left and top are 0, so right and bottom serve as width and height.
    Rect client;
    bool visible = false;
    bool enabled = true;
    // Set by EndModalLoop and not taken back: a dialog ended while it handles WM_INITDIALOG is
    // neither shown nor run.
    bool modalEnded = false;
    // Set before WM_DESTROY goes out, so that a DestroyWindow from inside the handler returns at
    // once.
    bool destroying = false;
    // Painting: the invalid rectangle, and what the last paint drew there.
    bool invalid = false;
    // One rectangle around everything marked; it means something only while invalid is true.
    Rect invalidRect;
    // True from PaintOne until BeginPaint takes it, which is how BeginPaint tells the loop's
    // WM_PAINT from one sent by hand.
    bool painting = false;
    Rect paintedRect;
    // The strokes of the last paint, six floats each, which EndPaint compares with the next
    // paint's.
    std::vector<float> painted;
    std::vector<web::CanvasText> paintedTexts;
    // False while the canvas is no base to compare with: before the first paint, after the window
    // was shown again, and after the page cleared the canvas.
    bool hasPainted = false;
    // The timers now set. Dispatch looks here, so a tick still queued when its timer was killed is
    // dropped.
    std::set<UINT_PTR> timers;
    int systemMenu = 0;
    // The id of the BS_DEFPUSHBUTTON control, or 0 when there is none; Enter then sends IDOK.
    int defaultButton = 0;
    // A trackbar's range and position.
    int position = 0;
    int minimum = 0;
    int maximum = 100;
};

// Everything the port remembers between calls. The counters only go up, so a number is not used
// again and an old handle finds nothing instead of some newer object.
struct State {
    int nextWindow = 1;
    std::map<int, std::unique_ptr<Window>> windows;
    int nextContext = 1;
    std::map<int, std::unique_ptr<CanvasContext>> contexts;
    // Keyed by context number; a context without an entry draws with the stock pen. Whoever erases
    // a context erases its entry here too.
    std::map<int, HGDIOBJ> selectedPens;
    int nextPen = 1;
    std::map<int, CanvasPen> pens;
    int nextMenu = 1;
    std::map<int, std::vector<MenuItem>> menus;
    std::map<UINT, const IconResource*> icons;
    // One flag for each RunEventLoop now running, the innermost last.
    std::vector<bool> loopEnds;
    // The dialog's base units in pixels, filled in by velto_page_open. Sizes in dialog units come
    // out as 0 until then.
    int baseX = 0;
    int baseY = 0;
};

// Made on first use and not deleted, so that it is still there for code that runs during static
// destruction.
State& S() {
    static auto* const state = new State();
    return *state;
}

// Handles are small numbers: windows, contexts, pens and menus each count from 1; the stock
// pen is one past the range the port hands out.
constexpr std::uintptr_t kStockPen = 0x7FFFFFFF;

// Number 0 becomes the null handle, which is why the counters start at 1.
template <typename Handle>
Handle HandleOf(int number) {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(number));
}

int NumberOf(const void* handle) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(handle));
}

// Null for the null handle and for a window already released. Code that sends a message looks the
// window up again through this afterwards, since a handler may have destroyed it.
Window* WindowOf(HWND hWnd) {
    const auto found = S().windows.find(NumberOf(hWnd));
    return found != S().windows.end() ? found->second.get() : nullptr;
}

HWND HandleOf(const Window* window) {
    return HandleOf<HWND>(window->number);
}

CanvasContext* ContextOf(HDC hDC) {
    const auto found = S().contexts.find(NumberOf(hDC));
    return found != S().contexts.end() ? found->second.get() : nullptr;
}

// The pointer leads into the map and holds until that menu is erased.
std::vector<MenuItem>* MenuOf(HMENU hMenu) {
    const auto found = S().menus.find(NumberOf(hMenu));
    return found != S().menus.end() ? &found->second : nullptr;
}

// Null is no pen, and a pen stops being one once DeleteObject has erased it.
bool IsPen(HGDIOBJ object) {
    const auto number = reinterpret_cast<std::uintptr_t>(object);
    return number == kStockPen || (object != nullptr && S().pens.count(NumberOf(object)) != 0);
}

// Null, the stock pen and a pen deleted while still selected all give the default CanvasPen:
// black, width 0, which is drawn one pixel wide.
CanvasPen PenOf(HGDIOBJ object) {
    if (object == nullptr || reinterpret_cast<std::uintptr_t>(object) == kStockPen) return {};
    const auto found = S().pens.find(NumberOf(object));
    return found != S().pens.end() ? found->second : CanvasPen{};
}

// a × b / c rounded half away from zero, as Win32's MulDiv does.
int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits so that it cannot overflow. For c = 4, 7 × 6 = 42 gives (42
    // + 2) / 4 = 11, and -42 gives -44 / 4 = -11. Half is added away from zero, which needs a
    // positive c.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The system menu as Windows makes it for a dialog; the page shows Move greyed, since a page
// cannot move the browser's window.
void SystemDefaults(int menu) {
    // The subscript creates the entry when it is missing, so this both fills a new menu and resets
    // one the program has added to. The page's copy is cleared and built again in the same order.
    auto& items = S().menus[menu];
    items = {{SC_MOVE, false, "&Move"}, {SC_CLOSE, false, "&Close\tAlt+F4"}};
    velto_menu_clear(menu);
    for (const MenuItem& item : items) {
        velto_menu_append(menu, static_cast<int>(item.id), 0, item.text.c_str());
    }
}

// The command goes out even when no child has the id: Escape sends IDCANCEL to a dialog without a
// Cancel button, with a null control handle.
void SendCommand(Window& dialog, int id) {
    HWND control = nullptr;
    for (const Window* child : dialog.children) {
        if (child->id == id) control = HandleOf(child);
    }
    SendMessage(HandleOf(&dialog), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                reinterpret_cast<LPARAM>(control));
}

// The tip beside a trackbar with TBS_TOOLTIPS shows the text its parent answers to
// TTN_GETDISPINFOA, as the trackbar control asks it.
void ShowValueTip(Window& trackbar) {
    if ((trackbar.style & TBS_TOOLTIPS) == 0 || trackbar.parent == nullptr) return;
    TipDisplayInfo info;
    // The plain number is the text shown when the parent does not answer. The parent can overwrite
    // szText or point lpszText at its own text, which wins when it is not null.
    std::snprintf(info.szText, sizeof info.szText, "%d", trackbar.position);
    info.hdr = {HandleOf(&trackbar), static_cast<UINT_PTR>(trackbar.id), TTN_GETDISPINFOA};
    // The number behind the handle is saved before the send, as the parent's handler may destroy
    // the trackbar; the reference must not be used before the check below.
    const HWND self = HandleOf(&trackbar);
    SendMessage(HandleOf(trackbar.parent), WM_NOTIFY, static_cast<WPARAM>(trackbar.id),
                reinterpret_cast<LPARAM>(&info));
    if (WindowOf(self) == nullptr) return;
    velto_show_tip(trackbar.number, info.lpszText != nullptr ? info.lpszText : info.szText);
}

// Moves a trackbar as the trackbar control moves on a key: a line is 1, a page a fifth of
// the range (at least 1); the thumb is held inside the range.
void TrackbarKey(Window& trackbar, int key) {
    // A range of 0 to 100 gives a page of 20; one of 0 to 3 gives 3 / 5 = 0, raised to 1 so that
    // the key still moves the thumb.
    const int page = std::max(1, (trackbar.maximum - trackbar.minimum) / 5);
    int position = trackbar.position;
    switch (key) {
        case web::kKeyStepBack:
            position -= 1;
            break;
        case web::kKeyStepOn:
            position += 1;
            break;
        case web::kKeyPageBack:
            position -= page;
            break;
        case web::kKeyPageOn:
            position += page;
            break;
        case web::kKeyHome:
            position = trackbar.minimum;
            break;
        case web::kKeyEnd:
            position = trackbar.maximum;
            break;
        default:
            return;
    }
    // The position may lie outside the range here: 95 and a page of 20 make 115, which
    // ClassProcedure clamps to 100. Going through the message also lets a subclass procedure see
    // the move.
    SendMessage(HandleOf(&trackbar), TBM_SETPOS, TRUE, position);
    if (WindowOf(HandleOf(&trackbar)) != nullptr) ShowValueTip(trackbar);
}

void DialogKey(Window& dialog, int key) {
    switch (key) {
        case web::kKeyEnter:
            // Enter acts as a click on the default button, wherever in the dialog the key was
            // pressed, save on a trackbar's own keys, which do not include it.
            SendCommand(dialog, dialog.defaultButton != 0 ? dialog.defaultButton : IDOK);
            return;
        case web::kKeyEscape:
            SendCommand(dialog, IDCANCEL);
            return;
        case web::kKeyHelp:
            SendMessage(HandleOf(&dialog), WM_HELP, 0, 0);
            return;
        case web::kKeyClose:
            // Sent as a system command, so closing by key takes the same path as the menu item:
            // WM_SYSCOMMAND, then WM_CLOSE, then IDCANCEL, and a window procedure can step in at
            // each stage.
            SendMessage(HandleOf(&dialog), WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        default:
            return;
    }
}

// A disabled window and everything inside it take no input; the page holds back the events of
// a disabled dialog too (it is inert), this catches what was queued before.
bool TakesInput(const Window& window) {
    // The walk follows parents, not owners: a disabled owner does not hold back the dialog it
    // owns.
    for (const Window* w = &window; w != nullptr; w = w->parent) {
        if (!w->enabled) return false;
    }
    return true;
}

// Turns one page event (kind, window, a, b) into the message Windows would send. An event whose
// window was destroyed while it waited in the queue finds no record and is dropped.
void Dispatch(const std::int32_t (&event)[4]) {
    Window* window = WindowOf(HandleOf<HWND>(event[1]));
    if (window == nullptr) return;
    const HWND hWnd = HandleOf(window);
    if (event[0] == web::kEventTimer) {
        // Timers and repaints are handled before the TakesInput test, because a disabled window
        // still ticks and still has to be painted.
        if (window->timers.count(static_cast<UINT_PTR>(event[2])) != 0) {
            SendMessage(hWnd, WM_TIMER, static_cast<WPARAM>(event[2]), 0);
        }
        return;
    }
    if (event[0] == web::kEventRepaint) {
        // The cleared canvas no longer shows the remembered strokes. Without this reset EndPaint
        // would find nothing changed and leave it blank.
        window->hasPainted = false;
        InvalidateRect(hWnd, nullptr, true);
        return;
    }
    if (!TakesInput(*window)) return;
    switch (event[0]) {
        case web::kEventCommand:
            // A click is reported to the control's parent, with the control's id and handle; a
            // window without a parent has nobody to report to.
            if (window->parent != nullptr) {
                SendMessage(HandleOf(window->parent), WM_COMMAND,
                            MAKEWPARAM(static_cast<WORD>(window->id), BN_CLICKED),
                            reinterpret_cast<LPARAM>(hWnd));
            }
            return;
        case web::kEventSliderMove:
            // A drag uses the same message as the program's own SetPos, so the same clamping
            // applies. The record is looked up again before the tip, as a handler may have
            // destroyed it.
            SendMessage(hWnd, TBM_SETPOS, TRUE, event[2]);
            if ((window = WindowOf(hWnd)) != nullptr) ShowValueTip(*window);
            return;
        case web::kEventKey:
            // The keys are numbered so that those up to kKeyEnd move a slider. Enter, Escape, F1
            // and Alt+F4 lie above it and go to the dialog, as do the arrows pressed on another
            // control, which DialogKey ignores.
            if (window->windowClass == WindowClass::Trackbar && event[2] <= web::kKeyEnd) {
                TrackbarKey(*window, event[2]);
            } else {
                DialogKey(window->parent != nullptr ? *window->parent : *window, event[2]);
            }
            return;
        case web::kEventSysCommand:
            SendMessage(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(event[2]), 0);
            return;
        default:
            return;
    }
}

// The loops --------------------------------------------------------------------------------------

// Sends WM_PAINT to one window with an invalid region, as Windows does once the queue is
// empty; false when none is invalid.
bool PaintOne() {
    // Windows are tried in order of their numbers. A hidden one is passed over but keeps its mark,
    // so it is painted after it is shown.
    for (auto& [number, window] : S().windows) {
        if (!window->invalid || !window->visible) continue;
        const HWND hWnd = HandleOf(window.get());
        window->painting = true;
        SendMessage(hWnd, WM_PAINT, 0, 0);
        // A handler that did not call BeginPaint leaves both flags set; uncleared, the window
        // would be painted again on every turn and the loop would not come to wait.
        if (Window* w = WindowOf(hWnd)) {
            w->painting = false;
            w->invalid = false;
        }
        // One window a call: the handler may create or destroy windows, so the walk over the map
        // cannot go on, and RunLoop gets to look for events between two paints.
        return true;
    }
    return false;
}

// One turn of an event loop: an event if there is one, else a paint, else a wait for the
// page; onIdle runs once when there is nothing to do.
template <typename Ended, typename Idle>
void RunLoop(Ended ended, Idle onIdle) {
    // The end is tested before each turn, so a handler that ends the loop stops it before another
    // event is taken.
    while (!ended()) {
        std::int32_t event[4] = {};
        // Events come before paints, so several invalidations made by queued events are merged and
        // painted once.
        if (velto_next_event(event) != 0) {
            Dispatch(event);
            continue;
        }
        if (PaintOne()) continue;
        // onIdle returns true when it did something that may have made new work, such as a window
        // to paint; false lets the program sleep.
        if (onIdle()) continue;
        velto_wait_event();
    }
}

// Sends WM_DESTROY down the tree, the parent before its children, while the records still exist;
// Release frees them in a second pass.
void SendDestroy(Window& window) {
    const HWND self = HandleOf(&window);
    window.destroying = true;
    SendMessage(self, WM_DESTROY, 0, 0);
    // The handler may have brought about the window's release, after which its children must not
    // be read.
    if (WindowOf(self) != &window) return;
    const std::vector<Window*> children = window.children;
    for (Window* child : children) SendDestroy(*child);
}

void Release(Window& window) {
    // A copy is walked, since each released child takes itself out of window.children.
    const std::vector<Window*> children = window.children;
    for (Window* child : children) Release(*child);
    const HWND self = HandleOf(&window);
    for (const UINT_PTR id : window.timers) velto_kill_timer(window.number, static_cast<int>(id));
    // The last message a window gets, called while its record is still in the map, so that the
    // handler can still use the handle. A control that was not subclassed has no procedure and is
    // skipped.
    if (window.procedure != nullptr) window.procedure(self, WM_NCDESTROY, 0, 0);
    if (window.parent != nullptr) std::erase(window.parent->children, &window);
    // Dialogs owned by this one live on without an owner; otherwise their pointer would lead to a
    // freed record.
    for (auto& [number, other] : S().windows) {
        if (other->owner == &window) other->owner = nullptr;
    }
    if (window.systemMenu != 0) {
        S().menus.erase(window.systemMenu);
        velto_menu_clear(window.systemMenu);
    }
    if (window.parent == nullptr) velto_destroy(window.number);
    // This frees the record, so window is a dangling reference from here on. It has to stay the
    // last step.
    S().windows.erase(window.number);
}

// The class's own processing: a dialog's, a trackbar's, the rest's.
LRESULT ClassProcedure(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Reached from SendMessage when the window has no procedure, and from CallDefaultProcedure for
    // what a procedure passes on. Messages a trackbar does not know fall through to the common
    // part below.
    const HWND self = HandleOf(&window);
    if (window.windowClass == WindowClass::Trackbar) {
        const auto set = [&window](int position) {
            // std::clamp needs its lower bound not to exceed the upper one, but the two ends are
            // set one after the other. Going from 0..100 to 200..300 leaves 200..100 for a moment;
            // the max makes that 200..200, and the position becomes 200.
            position =
                std::clamp(position, window.minimum, std::max(window.minimum, window.maximum));
            // An unchanged thumb is not touched.
            if (position == window.position) return;
            window.position = position;
            velto_slider(window.number, window.minimum, window.maximum, window.position);
        };
        switch (message) {
            case TBM_GETPOS:
                return window.position;
            case TBM_GETRANGEMIN:
                return window.minimum;
            case TBM_GETRANGEMAX:
                return window.maximum;
            case TBM_SETPOS:
                set(static_cast<int>(lParam));
                return 0;
            case TBM_SETRANGEMIN:
            case TBM_SETRANGEMAX:
                (message == TBM_SETRANGEMIN ? window.minimum : window.maximum) =
                    static_cast<int>(lParam);
                // The page hears of the new range even when the position stays, because set
                // returns early then. With 50 in 0..100 and a new minimum of 60, the page first
                // gets 60, 100, 50 and then the clamped 60.
                velto_slider(window.number, window.minimum, window.maximum, window.position);
                set(window.position);
                return 0;
            default:
                break;
        }
    }
    switch (message) {
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of a WM_SYSCOMMAND parameter itself, so they are
            // masked off before the comparison.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    // Sent rather than handled on the spot, so that the window's procedure sees
                    // WM_CLOSE and can refuse.
                    return SendMessage(self, WM_CLOSE, 0, 0);
                case SC_KEYMENU:
                    velto_menu_open(window.number);
                    return 0;
                default:
                    return 0;
            }
        case WM_CLOSE:
            if (window.windowClass == WindowClass::Dialog) {
                // A dialog closes as if its Cancel button had been pressed.
                SendCommand(window, IDCANCEL);
                // Nothing is destroyed here: whether the dialog goes is up to whoever handles
                // IDCANCEL.
                return 0;
            }
            DestroyWindow(self);
            return 0;
        default:
            return 0;
    }
}

// Drops the & that marks an access key: "&Close" becomes "Close" and "A && B" becomes "A & B". A
// single & at the very end is kept, and null gives an empty string.
std::string WithoutPrefixes(const char* text) {
    std::string plain;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        if (*c == '&' && c[1] != '\0') ++c;
        plain += *c;
    }
    return plain;
}

// Shows the largest image of icon id in an SS_ICON static, as RGBA pixels.
void ShowIcon(int control, UINT id) {
    // The icon must have been registered through LoadIcon before the dialog is created; otherwise
    // the control stays empty.
    const auto found = S().icons.find(id);
    if (found == S().icons.end() || found->second == nullptr) return;
    const IconImage* best = nullptr;
    for (const IconImage& image : found->second->images) {
        // Of several images with the greatest width the first one wins.
        if (best == nullptr || image.width > best->width) best = &image;
    }
    if (best == nullptr) return;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < best->height; ++y) {
        for (int x = 0; x < best->width; ++x) {
            const char c = best->rows[static_cast<std::size_t>(y)][x];
            // One character a pixel: 0 to 9 and a to f index the palette, so 'c' gives 12, and a
            // dot is transparent. The mask below keeps the index within 0 to 15 whatever the
            // character.
            const int index = c >= 'a' ? c - 'a' + 10 : c - '0';
            const std::uint32_t rgb =
                c == '.' ? 0 : best->palette[static_cast<std::size_t>(index & 15)];
            rgba.insert(
                rgba.end(),
                {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(c == '.' ? 0 : 255)});
        }
    }
    velto_set_icon(control, rgba.data(), best->width, best->height);
}

// Makes the record and the page's element for one template item. The element is created before the
// icon, hidden and disabled states are sent, as those calls name it by its number.
void AddControl(Window& dialog, const DialogItemTemplate& item) {
    auto made = std::make_unique<Window>();
    Window& control = *made;
    control.number = S().nextWindow++;
    control.parent = &dialog;
    control.id = item.id;
    control.style = item.style;
    control.visible = (item.style & WS_VISIBLE) != 0;
    control.enabled = (item.style & WS_DISABLED) == 0;
    // Dialog units are quarters of baseX across and eighths of baseY down. With a baseX of 6, a
    // width of 50 units is 300 / 4 = 75 pixels.
    control.client = Rect{0, 0, MulDiv(item.cx, S().baseX, 4), MulDiv(item.cy, S().baseY, 8)};
    control.origin = Point{MulDiv(item.x, S().baseX, 4), MulDiv(item.y, S().baseY, 8)};
    int kind = web::kControlOther;
    std::string text = item.text != nullptr ? item.text : "";
    const std::string className = item.className != nullptr ? item.className : "";
    if (className == kButtonClass) {
        const DWORD type = item.style & kButtonTypeMask;
        control.windowClass = type == BS_GROUPBOX ? WindowClass::GroupBox : WindowClass::PushButton;
        kind = type == BS_GROUPBOX        ? web::kControlGroupBox
               : type == BS_DEFPUSHBUTTON ? web::kControlDefaultButton
                                          : web::kControlButton;
        // Remembered on the dialog for DialogKey; if a template has several default buttons, the
        // last one counts.
        if (type == BS_DEFPUSHBUTTON) dialog.defaultButton = item.id;
        text = WithoutPrefixes(text.c_str());
    } else if (className == kStaticClass) {
        control.windowClass = WindowClass::Static;
        const bool icon = (item.style & kStaticTypeMask) == SS_ICON;
        kind = icon ? web::kControlIcon : web::kControlText;
        // SS_NOPREFIX marks text in which & is an ordinary character, so it must stay.
        if (!icon && (item.style & SS_NOPREFIX) == 0) text = WithoutPrefixes(text.c_str());
    } else if (className == TRACKBAR_CLASS) {
        control.windowClass = WindowClass::Trackbar;
        kind = (item.style & TBS_VERT) != 0 ? web::kControlSliderVertical
                                            : web::kControlSliderHorizontal;
        // A slider shows no caption, so the template's text is not passed on.
        text.clear();
    }
    // WS_TABSTOP is honoured on buttons and trackbars, the controls here that a key can work.
    const bool tabStop =
        (item.style & WS_TABSTOP) != 0 && (control.windowClass == WindowClass::PushButton ||
                                           control.windowClass == WindowClass::Trackbar);
    velto_create_control(control.number, dialog.number, kind, text.c_str(),
                         MulDiv(item.x, S().baseX, 4), MulDiv(item.y, S().baseY, 8),
                         control.client.right, control.client.bottom, tabStop ? 1 : 0);
    if (kind == web::kControlIcon) ShowIcon(control.number, item.iconId);
    // velto_create_control has no argument for these two states, so just the exceptions are sent.
    if (!control.visible) velto_show(control.number, 0);
    if (!control.enabled) velto_enable(control.number, 0);
    dialog.children.push_back(&control);
    // Moving the pointer does not move the record, so the address already stored in
    // dialog.children stays valid.
    S().windows[control.number] = std::move(made);
}

// The picture of a dialog is kept to the columns of its group boxes, from the client area's
// top down to each frame's bottom, as on Linux: a picture drawn for its frame does not run
// into the controls beside it.
void ConfinePainting(const Window& dialog, const DialogTemplate& t) {
    Rect area{};
    bool any = false;
    for (const DialogItemTemplate& item : t.items) {
        if (item.className == nullptr || std::strcmp(item.className, kButtonClass) != 0 ||
            (item.style & kButtonTypeMask) != BS_GROUPBOX) {
            continue;
        }
        // The area lies one pixel inside the frame. With base units of 4 and 8, a box at x 10, y
        // 5, 100 wide and 80 high gives left 11, right 10 + 100 - 1 = 109 and bottom 5 + 80 - 1 =
        // 84.
        const int left = MulDiv(item.x, S().baseX, 4) + 1;
        const int right = left - 1 + MulDiv(item.cx, S().baseX, 4) - 1;
        const int bottom = MulDiv(item.y, S().baseY, 8) + MulDiv(item.cy, S().baseY, 8) - 1;
        // Several group boxes are joined into one rectangle, so a gap between two of them counts
        // as painting area too.
        area = any ? Rect{std::min(area.left, left), 0, std::max(area.right, right),
                          std::max(area.bottom, bottom)}
                   : Rect{left, 0, right, bottom};
        any = true;
    }
    // A dialog without a group box may paint its whole client area.
    if (!any) area = dialog.client;
    velto_canvas(dialog.number, area.left, area.top, area.right, area.bottom);
}

}  // namespace

// The application --------------------------------------------------------------------------------

int RunApplication(const char* /*programPath*/, const char* /*appName*/, int (*body)()) {
    // This has to come before body: it fills in the base units from which dialogs are sized, and
    // returns once the page's font has been measured.
    velto_page_open(&S().baseX, &S().baseY);
    const int status = body();
    velto_page_ended(status);
    return status;
}

const char* ProgramPath() {
    return "velto";
}

void RunEventLoop() {
    S().loopEnds.push_back(false);
    // The loop finds its flag by index on each turn, since a nested loop's push_back may move the
    // vector's storage. When this loop ends the nested ones have returned, so pop_back removes its
    // own flag.
    const std::size_t depth = S().loopEnds.size();
    RunLoop([depth] { return S().loopEnds[depth - 1]; }, [] { return false; });
    S().loopEnds.pop_back();
}

void QuitEventLoop() {
    // Ends the innermost RunEventLoop once the current handler returns. With no such loop running
    // the request is not kept, and a modal loop is not affected, as it watches modalEnded.
    if (!S().loopEnds.empty()) S().loopEnds.back() = true;
}

// The handle is the id itself. The resource is remembered by pointer, so it must outlive every
// dialog creation that shows it. Without a usable resource, an id registered earlier still gives
// its handle.
HICON LoadIcon(UINT id, const IconResource* resource, int /*size*/) {
    if (resource == nullptr || resource->images.empty()) {
        return S().icons.count(id) != 0 ? HandleOf<HICON>(static_cast<int>(id)) : nullptr;
    }
    S().icons[id] = resource;
    return HandleOf<HICON>(static_cast<int>(id));
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        default:
            return 0;
    }
}

// Windows ----------------------------------------------------------------------------------------

bool IsWindow(HWND hWnd) {
    return WindowOf(hWnd) != nullptr;
}

// Calls the procedure directly and returns its result; nothing is queued. The window may be gone
// on return.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return 0;
    if (window->procedure != nullptr) return window->procedure(hWnd, message, wParam, lParam);
    return ClassProcedure(*window, message, wParam, lParam);
}

LRESULT CallDefaultProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = WindowOf(hWnd);
    // Goes past window->procedure on purpose: a procedure calls this for what it does not handle,
    // and being called back would recurse without end.
    return window != nullptr ? ClassProcedure(*window, message, wParam, lParam) : 0;
}

bool SubclassWindow(HWND hWnd, WindowProcedure procedure) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr || procedure == nullptr) return false;
    // The earlier procedure is neither kept nor returned, so the new one reaches the class's
    // behaviour through CallDefaultProcedure.
    window->procedure = procedure;
    return true;
}

void SetWindowData(HWND hWnd, void* data) {
    if (Window* window = WindowOf(hWnd)) window->data = data;
}

void* GetWindowData(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr ? window->data : nullptr;
}

void DestroyWindow(HWND hWnd) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr || window->destroying) return;
    // Two passes: the whole tree hears WM_DESTROY while its records exist, then they are released.
    // The second lookup covers a handler that got rid of the window first.
    SendDestroy(*window);
    if ((window = WindowOf(hWnd)) != nullptr) Release(*window);
}

Rect GetClientRect(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr ? window->client : Rect{};
}

namespace {

// The client area's top-left on the page's coordinates, the port's screen.
Point ScreenOrigin(const Window& window) {
    // A control's place is the sum of its own origin and those of its parents. The dialog's part
    // cancels out when positions within one dialog are compared.
    Point at = window.origin;
    for (const Window* up = window.parent; up != nullptr; up = up->parent) {
        at.x += up->origin.x;
        at.y += up->origin.y;
    }
    return at;
}

}  // namespace

Rect GetWindowRect(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr) return Rect{};
    // The page draws a dialog's caption and border outside its client area as DOM elements of
    // their own, which the program never measures: the client area stands for the window.
    const Point at = ScreenOrigin(*window);
    return Rect{at.x, at.y, at.x + window->client.right, at.y + window->client.bottom};
}

Point ScreenToClient(HWND hWnd, Point screen) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr) return screen;
    const Point at = ScreenOrigin(*window);
    return Point{screen.x - at.x, screen.y - at.y};
}

void InvalidateRect(HWND hWnd, const Rect* rect, bool /*erase*/) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return;
    // Every paint erases what it repaints (the canvas is cleared there), so erase is implied.
    const Rect area = rect != nullptr ? *rect : window->client;
    // An empty rectangle marks nothing; joined with the others it could stretch the invalid area
    // to where it lies.
    if (area.right <= area.left || area.bottom <= area.top) return;
    if (!window->invalid) {
        window->invalidRect = area;
    } else {
        Rect& r = window->invalidRect;
        // Marking (0, 0, 10, 10) and then (50, 50, 60, 60) leaves (0, 0, 60, 60). Painting itself
        // waits for PaintOne.
        r = {std::min(r.left, area.left), std::min(r.top, area.top), std::max(r.right, area.right),
             std::max(r.bottom, area.bottom)};
    }
    window->invalid = true;
}

bool SetTimer(HWND hWnd, UINT_PTR id, UINT ms) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return false;
    window->timers.insert(id);
    // Intervals under 10 ms are raised to 10, the least Windows allows as well. Setting an id
    // again leaves one entry in timers and hands the page the new interval.
    velto_set_timer(window->number, static_cast<int>(id), static_cast<int>(std::max(ms, 10U)));
    return true;
}

bool KillTimer(HWND hWnd, UINT_PTR id) {
    Window* window = WindowOf(hWnd);
    // Erasing the id also silences a tick already on the queue. False means that no such timer was
    // set.
    if (window == nullptr || window->timers.erase(id) == 0) return false;
    velto_kill_timer(window->number, static_cast<int>(id));
    return true;
}

bool IsIconic(HWND /*hWnd*/) {
    // A page's window is never minimized.
    return false;
}

bool ShowWindow(HWND hWnd, int command) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return false;
    const bool wasVisible = window->visible;
    // Minimizing counts as hiding here; any other command shows the window.
    window->visible = command != SW_HIDE && command != SW_MINIMIZE;
    if (window->visible != wasVisible) {
        velto_show(window->number, window->visible ? 1 : 0);
        // Reset before the invalidation, so that the next paint draws the full area instead of
        // comparing with what was shown before the window was hidden.
        if (window->visible) window->hasPainted = false;
        if (window->visible) InvalidateRect(hWnd, nullptr, true);
    }
    return wasVisible;
}

bool IsWindowEnabled(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && window->enabled;
}

void EnableWindow(HWND hWnd, bool enable) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr || window->enabled == enable) return;
    // The children's own flags are left alone, so they come back as they were; TakesInput finds
    // the disabled parent by walking up.
    window->enabled = enable;
    velto_enable(window->number, enable ? 1 : 0);
}

void SetActiveWindow(HWND hWnd) {
    Window* window = WindowOf(hWnd);
    if (window != nullptr && window->parent == nullptr) velto_focus(window->number);
}

HWND GetDlgItem(HWND hWnd, int id) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr) return nullptr;
    for (const Window* child : window->children) {
        // Direct children are searched in creation order, and the first match is returned.
        if (child->id == id) return HandleOf(child);
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && window->parent != nullptr ? window->id : 0;
}

// Climbs parents and stops short of owners, so an owned dialog is its own top-level window.
HWND GetTopLevel(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    while (window != nullptr && window->parent != nullptr) window = window->parent;
    return window != nullptr ? HandleOf(window) : nullptr;
}

HMENU GetSystemMenu(HWND hWnd, bool revert) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr || window->systemMenu == 0) return nullptr;
    if (!revert) return HandleOf<HMENU>(window->systemMenu);
    // As in Win32, reverting rebuilds the default items and returns null. The menu keeps its
    // number, so a handle fetched earlier stays good.
    SystemDefaults(window->systemMenu);
    return nullptr;
}

// Dialogs ----------------------------------------------------------------------------------------

HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, bool /*modal*/,
                        WindowProcedure procedure, void* data) {
    auto made = std::make_unique<Window>();
    Window& dialog = *made;
    dialog.number = S().nextWindow++;
    dialog.windowClass = WindowClass::Dialog;
    dialog.style = dialogTemplate.style;
    dialog.procedure = procedure;
    dialog.data = data;
    // An owner given as a control is replaced by the dialog it sits in; a null handle leaves the
    // dialog without an owner.
    dialog.owner = WindowOf(GetTopLevel(owner));
    dialog.client = Rect{0, 0, MulDiv(dialogTemplate.cx, S().baseX, 4),
                         MulDiv(dialogTemplate.cy, S().baseY, 8)};
    const bool systemMenu = (dialogTemplate.style & WS_SYSMENU) != 0;
    velto_create_dialog(dialog.number, dialog.owner != nullptr ? dialog.owner->number : 0,
                        dialogTemplate.caption != nullptr ? dialogTemplate.caption : "",
                        dialog.client.right, dialog.client.bottom, systemMenu ? 1 : 0);
    const HWND hWnd = HandleOf(&dialog);
    // The record must be in the map before the first message is sent, as SendMessage finds windows
    // there. The reference dialog stays valid, since the move transfers just the pointer.
    S().windows[dialog.number] = std::move(made);
    if (systemMenu) {
        dialog.systemMenu = S().nextMenu++;
        velto_menu_attach(dialog.systemMenu, dialog.number);
        SystemDefaults(dialog.systemMenu);
    }
    for (const DialogItemTemplate& item : dialogTemplate.items) AddControl(dialog, item);
    ConfinePainting(dialog, dialogTemplate);
    // A nonzero answer asks for the default focus; zero means the handler has set the focus
    // itself. The handler may also destroy the dialog, so it is checked before dialog is used
    // again.
    if (SendMessage(hWnd, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(data)) != 0 &&
        IsWindow(hWnd)) {
        velto_focus_first(dialog.number);
    }
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return nullptr;
    velto_place_dialog(window->number, window->owner != nullptr ? window->owner->number : 0);
    // A dialog that ended itself during WM_INITDIALOG is not shown, which spares the user a flash.
    if ((dialogTemplate.style & WS_VISIBLE) != 0 && !window->modalEnded) {
        ShowWindow(hWnd, SW_SHOW);
    }
    return hWnd;
}

void RunModalLoop(HWND hWnd, bool showWhenIdle) {
    Window* window = WindowOf(hWnd);
    // Covers a dialog that is already gone or was ended while being initialised: the loop does not
    // start at all.
    if (window == nullptr || window->modalEnded) return;
    bool showPending = showWhenIdle;
    RunLoop(
        [hWnd] {
            const Window* w = WindowOf(hWnd);
            return w == nullptr || w->modalEnded;
        },
        [hWnd, &showPending] {
            // Shows the dialog once, when events and paints have first run out. Returning true
            // sends the loop round again to paint the new window before it waits.
            if (!showPending) return false;
            showPending = false;
            ShowWindow(hWnd, SW_SHOW);
            if (Window* w = WindowOf(hWnd)) velto_focus_first(w->number);
            return true;
        });
}

void EndModalLoop(HWND hWnd) {
    // Just a flag: the loop leaves at its next test, after the handler that called this has
    // returned. Destroying the window is left to the caller.
    if (Window* window = WindowOf(hWnd)) window->modalEnded = true;
}

Rect MapDialogRect(HWND hDlg, Rect dialogUnits) {
    const Window* window = WindowOf(hDlg);
    if (window == nullptr || window->windowClass != WindowClass::Dialog) return dialogUnits;
    const Rect& r = dialogUnits;
    return Rect{MulDiv(r.left, S().baseX, 4), MulDiv(r.top, S().baseY, 8),
                MulDiv(r.right, S().baseX, 4), MulDiv(r.bottom, S().baseY, 8)};
}

// Painting ---------------------------------------------------------------------------------------

HDC BeginPaint(HWND hWnd, PaintStruct* paint) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr && hWnd == nullptr) {
        // No window: a context that shows nowhere, as outside a paint.
        const int number = S().nextContext++;
        S().contexts[number] = std::make_unique<CanvasContext>(0, true);
        const HDC hdc = HandleOf<HDC>(number);
        if (paint != nullptr) *paint = PaintStruct{hdc, Rect{}};
        return hdc;
    }
    // A handle that names no window gets no context, unlike the null handle above.
    if (window == nullptr) return nullptr;
    // Only the window's own WM_PAINT reaches the canvas; one sent by hand draws nowhere.
    const bool painting = window->painting;
    // Taken at once, so a second BeginPaint during the same WM_PAINT gets a context that draws
    // nowhere.
    window->painting = false;
    const int number = S().nextContext++;
    S().contexts[number] = std::make_unique<CanvasContext>(window->number, !painting);
    const HDC hdc = HandleOf<HDC>(number);
    if (paint != nullptr) {
        paint->hdc = hdc;
        paint->paint = painting ? window->invalidRect : Rect{};
    }
    // A WM_PAINT sent by hand leaves the mark alone, so the loop's own paint still follows.
    if (painting) window->invalid = false;
    return hdc;
}

void EndPaint(HWND hWnd, const PaintStruct* paint) {
    if (paint == nullptr) return;
    const auto found = S().contexts.find(NumberOf(paint->hdc));
    if (found == S().contexts.end()) return;
    // Moved out of the map so that the strokes live until this function returns, while the handle
    // is already dead; a second EndPaint finds nothing and returns.
    const std::unique_ptr<CanvasContext> context = std::move(found->second);
    S().contexts.erase(found);
    S().selectedPens.erase(NumberOf(paint->hdc));
    Window* window = WindowOf(hWnd);
    if (window == nullptr || context->DrawsNowhere()) return;
    const Rect& r = paint->paint;
    const std::vector<float>& strokes = context->Strokes();
    // Over the picture the canvas shows, only what changed is repainted: a paint that draws
    // the same strokes changes nothing on the page, and one that moves the links repaints
    // their old and new places (the canvas keeps the rest, as the Linux port's display list
    // keeps it).
    const bool samePlace = window->hasPainted && r.left == window->paintedRect.left &&
                           r.top == window->paintedRect.top &&
                           r.right == window->paintedRect.right &&
                           r.bottom == window->paintedRect.bottom;
    const std::vector<web::CanvasText>& texts = context->Texts();
    // Text changes only where it is (the readout): a paint whose texts differ repaints all.
    const bool sameTexts = texts == window->paintedTexts;
    const Rect area = samePlace && sameTexts ? web::ChangedArea(window->painted, strokes, r) : r;
    // An empty area means that nothing differs, and the page is not called. Otherwise the full
    // list is sent, not just the changed strokes, because the page erases the area and unchanged
    // strokes crossing it must be drawn again.
    if (area.right > area.left && area.bottom > area.top) {
        velto_paint(window->number, area.left, area.top, area.right, area.bottom, strokes.data(),
                    static_cast<int>(strokes.size() / 6));
        // Drawn after the strokes, since velto_paint erases the area and would wipe out the texts.
        for (const web::CanvasText& t : texts) {
            velto_paint_text(window->number, area.left, area.top, area.right, area.bottom,
                             t.rect.left, t.rect.top, t.rect.right, t.rect.bottom, t.text.c_str());
        }
    }
    // Stored even when nothing was sent, as the base for the next comparison.
    window->painted = strokes;
    window->paintedTexts = texts;
    window->paintedRect = r;
    window->hasPainted = true;
}

// Device contexts and pens -----------------------------------------------------------------------

bool IsDeviceContext(HDC hDC) {
    return ContextOf(hDC) != nullptr;
}

int GetDeviceCaps(HDC hDC, int index) {
    if (ContextOf(hDC) == nullptr || (index != LOGPIXELSX && index != LOGPIXELSY)) return 0;
    // The canvas maps MM_LOMETRIC at the browser's 96 CSS pixels to the inch.
    return 96;
}

int SetMapMode(HDC hDC, int mode) {
    CanvasContext* dc = ContextOf(hDC);
    return dc != nullptr ? dc->SetMapMode(mode) : 0;
}

bool SetViewportOrgEx(HDC hDC, int x, int y, Point* previous) {
    CanvasContext* dc = ContextOf(hDC);
    if (dc == nullptr) return false;
    const Point was = dc->SetOrigin(Point{x, y});
    if (previous != nullptr) *previous = was;
    return true;
}

bool MoveToEx(HDC hDC, int x, int y, Point* previous) {
    CanvasContext* dc = ContextOf(hDC);
    if (dc == nullptr) return false;
    const Point was = dc->MoveTo(Point{x, y});
    if (previous != nullptr) *previous = was;
    return true;
}

bool LineTo(HDC hDC, int x, int y) {
    CanvasContext* dc = ContextOf(hDC);
    if (dc == nullptr) return false;
    // The pen is looked up for each line, so a pen selected halfway applies from the next line on.
    // Without a selection PenOf gets null and gives the one-pixel black pen.
    const auto selected = S().selectedPens.find(NumberOf(hDC));
    dc->LineTo(Point{x, y}, PenOf(selected != S().selectedPens.end() ? selected->second : nullptr));
    return true;
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ pen) {
    if (ContextOf(hDC) == nullptr || !IsPen(pen)) return nullptr;
    HGDIOBJ& selected = S().selectedPens[NumberOf(hDC)];
    // The first selection reports the stock pen as the previous one, so a caller can always put
    // back what it was given.
    const HGDIOBJ previous = selected != nullptr ? selected : GetStockObject(BLACK_PEN);
    selected = pen;
    return previous;
}

bool DrawIcon(HDC hDC, int /*x*/, int /*y*/, HICON icon) {
    // A page's window is never minimized, so its icon is never drawn in its client area.
    return ContextOf(hDC) != nullptr && icon != nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID) return nullptr;
    const int number = S().nextPen++;
    // A negative width is taken as 0, the one-pixel pen.
    S().pens[number] = CanvasPen{std::max(width, 0), color};
    return HandleOf<HPEN>(number);
}

bool DeleteObject(HGDIOBJ object) {
    if (!IsPen(object)) return false;
    // The stock pen cannot be removed, yet deleting it counts as a success, as in Win32.
    if (reinterpret_cast<std::uintptr_t>(object) != kStockPen) S().pens.erase(NumberOf(object));
    return true;
}

HGDIOBJ GetStockObject(int object) {
    return object == BLACK_PEN ? reinterpret_cast<HGDIOBJ>(kStockPen) : nullptr;
}

// Pictures ---------------------------------------------------------------------------------------
// The page makes pictures for the clipboard alone (velto-pose is not built for the browser): a
// picture's context collects its strokes as a window's does; the page draws an image's when it
// is copied, and a document's are written as SVG by the boundary's SvgWriter.

namespace {

// What a picture needs beyond its CanvasContext. Having an entry in Pictures() is what sets a
// picture's context apart from a window's.
struct Picture {
    bool document = false;
    int width = 0;  ///< device pixels
    int height = 0;
    COLORREF background = 0;
    double ratio = 1;
    std::string title;
};

std::map<int, Picture>& Pictures() {
    static auto* const pictures = new std::map<int, Picture>();
    return *pictures;
}

Picture* PictureOf(HDC hDC) {
    const auto found = Pictures().find(NumberOf(hDC));
    return found != Pictures().end() ? &found->second : nullptr;
}

HDC NewPicture(const Picture& picture, int logicalDpi) {
    // The ratio is tested as !(ratio > 0) so that NaN is refused as well.
    if (picture.width <= 0 || picture.height <= 0 || logicalDpi <= 0 || !(picture.ratio > 0)) {
        return nullptr;
    }
    // Numbers come from the counter that window contexts use, so the same number keys the context,
    // the picture and the selected pen without clashes.
    const int number = S().nextContext++;
    S().contexts[number] = std::make_unique<CanvasContext>(logicalDpi);
    Pictures()[number] = picture;
    return HandleOf<HDC>(number);
}

}  // namespace

HDC CreateImageContext(int width, int height, COLORREF background, double devicePixelRatio,
                       int logicalDpi) {
    return NewPicture(Picture{false, width, height, background, devicePixelRatio, {}}, logicalDpi);
}

HDC CreateDocumentContext(int width, int height, COLORREF background, int logicalDpi,
                          const char* title) {
    return NewPicture(Picture{true, width, height, background, 1, title != nullptr ? title : ""},
                      logicalDpi);
}

bool GetImageSize(HDC hDC, int* width, int* height) {
    const Picture* picture = PictureOf(hDC);
    const bool image = picture != nullptr && !picture->document;
    // The outputs are written even on failure, as 0. The product is cut off, not rounded: 301 at a
    // ratio of 1.5 is 451.5 and gives 451.
    if (width != nullptr) *width = image ? static_cast<int>(picture->width * picture->ratio) : 0;
    if (height != nullptr) *height = image ? static_cast<int>(picture->height * picture->ratio) : 0;
    return image;
}

const std::uint32_t* GetImageRow(HDC /*hDC*/, int /*y*/) {
    // The page draws an image's pixels only as it copies it: none are kept here.
    return nullptr;
}

bool EncodeImagePng(HDC /*hDC*/, std::string& bytes) {
    bytes.clear();
    return false;
}

bool FinishDocument(HDC hDC, std::string& bytes) {
    // The context and its strokes are left in place, so the document can be written again until
    // DeleteDC.
    bytes.clear();
    const Picture* picture = PictureOf(hDC);
    const CanvasContext* context = ContextOf(hDC);
    if (picture == nullptr || !picture->document || context == nullptr) return false;
    SvgWriter writer(picture->width, picture->height, context->LogicalDpi(), picture->title);
    writer.Background(picture->background);
    const std::vector<float>& s = context->Strokes();
    for (std::size_t i = 0; i + 6 <= s.size(); i += 6) {
        // Device pixels' centres, as the other ports hand them to the writer.
        const SvgPoint from{s[i] + 0.5, s[i + 1] + 0.5};
        const SvgPoint to{s[i + 2] + 0.5, s[i + 3] + 0.5};
        // The one-pixel pen arrives as width 0 and is written as 1, so that it shows in the
        // document.
        const double width = std::max(1.0, static_cast<double>(s[i + 4]));
        // The colour was stored as a float; it has 24 bits, which a float holds exactly, so the
        // cast gives back the same 0xRRGGBB.
        const auto rgb = static_cast<std::uint32_t>(s[i + 5]);
        const COLORREF color = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        // A line that ends where it began is written as a dot, the mark a round-capped pen leaves
        // without moving.
        if (from.x == to.x && from.y == to.y) {
            writer.Dot(from, width, color);
        } else {
            writer.Line(from, to, width, color);
        }
    }
    bytes = writer.Finish();
    return !bytes.empty();
}

bool DeleteDC(HDC hDC) {
    // The context of a window's paint is refused here; EndPaint is what ends it.
    if (PictureOf(hDC) == nullptr) return false;
    Pictures().erase(NumberOf(hDC));
    S().contexts.erase(NumberOf(hDC));
    S().selectedPens.erase(NumberOf(hDC));
    return true;
}

bool DrawText(HDC hDC, const char* text, const Rect& rect) {
    CanvasContext* context = ContextOf(hDC);
    if (context == nullptr) return false;
    // A picture leaves text out, as on every port.
    if (PictureOf(hDC) == nullptr) context->Text(rect, text);
    return true;
}

// Nothing is held back on this port: the three calls do nothing, and a collector passed in is not
// called.
void HoldMessages(MessageCollector /*collect*/, void* /*context*/) {}
void ReleaseHeldOutput(MessageCollector /*collect*/, void* /*context*/) {}
void EndHoldingMessages() {}

// Menus ------------------------------------------------------------------------------------------

bool AppendMenu(HMENU hMenu, UINT flags, UINT_PTR id, const char* text) {
    auto* items = MenuOf(hMenu);
    if (items == nullptr) return false;
    const bool separator = (flags & MF_SEPARATOR) != 0;
    // A separator's id and text are dropped whatever the caller passed. The page is then given the
    // stored values, which keeps both copies alike.
    items->push_back({separator ? 0 : static_cast<UINT>(id), separator,
                      separator || text == nullptr ? "" : text});
    velto_menu_append(NumberOf(hMenu), static_cast<int>(items->back().id), separator ? 1 : 0,
                      items->back().text.c_str());
    return true;
}

int GetMenuItemCount(HMENU hMenu) {
    const auto* items = MenuOf(hMenu);
    return items != nullptr ? static_cast<int>(items->size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int pos) {
    const auto* items = MenuOf(hMenu);
    if (items == nullptr || pos < 0 || pos >= static_cast<int>(items->size())) {
        return static_cast<UINT>(-1);
    }
    return (*items)[static_cast<std::size_t>(pos)].id;
}

namespace {

MenuItem* FindItem(std::vector<MenuItem>& items, UINT item, UINT flags) {
    // A position counts separators too. A search by command skips them, so id 0 does not find one.
    if ((flags & MF_BYPOSITION) != 0) return item < items.size() ? &items[item] : nullptr;
    for (MenuItem& entry : items) {
        if (!entry.separator && entry.id == item) return &entry;
    }
    return nullptr;
}

}  // namespace

int GetMenuString(HMENU hMenu, UINT item, char* buffer, int size, UINT flags) {
    // Terminated before the lookup, so the caller has a valid empty string even when the item does
    // not exist.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    auto* items = MenuOf(hMenu);
    const MenuItem* entry = items != nullptr ? FindItem(*items, item, flags) : nullptr;
    if (entry == nullptr) return 0;
    // Without a buffer the answer is the length, not counting the terminator.
    if (buffer == nullptr || size <= 0) return static_cast<int>(entry->text.size());
    // One byte is kept for the terminator: "&Close" into a buffer of 4 gives "&Cl" and returns 3.
    const std::size_t copied = std::min(entry->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, entry->text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

DWORD CheckMenuItem(HMENU hMenu, UINT item, UINT flags) {
    auto* items = MenuOf(hMenu);
    MenuItem* entry = items != nullptr ? FindItem(*items, item, flags) : nullptr;
    // A missing item and a separator both give -1, which differs from either earlier state a
    // success returns.
    if (entry == nullptr || entry->separator) return static_cast<DWORD>(-1);
    const DWORD before = entry->checked ? MF_CHECKED : MF_UNCHECKED;
    entry->checked = (flags & MF_CHECKED) != 0;
    velto_menu_check(NumberOf(hMenu), static_cast<int>(entry->id), entry->checked ? 1 : 0);
    return before;
}

// The clipboard ----------------------------------------------------------------------------------

bool CopyPictureToClipboard(HWND hWnd, HDC image, HDC document) {
    Window* window = WindowOf(GetTopLevel(hWnd));
    const Picture* picture = PictureOf(image);
    const CanvasContext* context = ContextOf(image);
    // The first context must be an image; a document's context is refused here and belongs in the
    // last argument.
    if (window == nullptr || picture == nullptr || picture->document || context == nullptr) {
        return false;
    }
    std::string svg;
    // The SVG is optional: if it cannot be made, svg stays empty and the picture is copied without
    // it.
    if (document != nullptr) FinishDocument(document, svg);
    const std::vector<float>& strokes = context->Strokes();
    return velto_copy_strokes(picture->width, picture->height, picture->ratio,
                              static_cast<int>(picture->background), strokes.data(),
                              static_cast<int>(strokes.size() / 6), svg.c_str()) != 0;
}

void SetAccessibleDescription(HWND hWnd, const char* text) {
    if (const Window* window = WindowOf(hWnd)) {
        // Null clears the description.
        velto_describe(window->number, text != nullptr ? text : "");
    }
}


}  // namespace velto::toolkit
