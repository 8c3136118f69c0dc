// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The test port: every function of platform/toolkit.h on objects in memory. Handles are a kind
// and a number; numbers are reused lowest first once their object has gone, as Win32 reuses
// handle values, so the framework cannot lean on stale handles being recognised.
#include "test_port.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "test_port_contexts.h"
#include "toolkit.h"
#include "win_defs.h"

namespace velto::testport {

namespace {

// Simulates the toolkit with one process-wide state: maps from numbers to windows, contexts, pens
// and menus, and a list of text lines recording the calls. A handle packs a kind and a number, and
// a function first looks the object up, so a wrong or stale handle mostly yields a null or zero
// result. Messages go to a window's procedure if it has one and otherwise to its class's
// processing. Loops never wait: they run the action a test left with WhenLooping until it ends
// them or leaves no successor. Because handlers may destroy windows, a pointer must be looked up
// again after sending a message.
enum Kind : std::uintptr_t { kWindow = 1, kDc, kPen, kMenu, kIcon };

// The parent and children pointers do not own anything; the map in State owns every window, and
// Release takes a window out of its parent's list before freeing it.
struct Window {
    unsigned number = 0;
    std::string windowClass;
    // Null means that messages go straight to the class's own processing, as for a control nobody
    // has subclassed.
    toolkit::WindowProcedure procedure = nullptr;
    void* data = nullptr;
    Window* parent = nullptr;
    std::vector<Window*> children;
    int id = 0;
    toolkit::Rect client;
    /// Where the window lies on the screen (device pixels); a dialog has no frame around its
    /// client area here.
    toolkit::Rect screen;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool invalid = false;
    toolkit::Rect invalidRect;
    bool painting = false;
    // Set while a BeginPaint holds the invalid rectangle, so a nested one in the same WM_PAINT
    // gets an empty rectangle instead. EndPaint clears it.
    bool paintTaken = false;
    // Once set it stays set, so a dialog ended during WM_INITDIALOG is neither shown nor looped on
    // afterwards.
    bool modalEnded = false;
    HMENU systemMenu = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    std::set<UINT_PTR> timers;
    int position = 0;
    int minimum = 0;
    int maximum = 100;
};

struct Context {
    unsigned number = 0;
    int mapMode = MM_TEXT;
    toolkit::Point origin;
    toolkit::Point position;
    // Null until a pen is selected; SelectObject reports that as the stock black pen.
    HGDIOBJ pen = nullptr;
};

struct Pen {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
};

struct MenuItem {
    UINT id;
    bool separator;
    std::string text;
    bool checked = false;
};

struct State {
    std::vector<std::string> calls;
    std::map<unsigned, std::unique_ptr<Window>> windows;
    std::map<unsigned, Context> contexts;
    std::map<unsigned, Pen> pens;
    std::map<unsigned, std::vector<MenuItem>> menus;
    // From resource id to icon number. Entries are never removed, which lets LoadIcon number a new
    // icon by the map's size.
    std::map<UINT, unsigned> icons;
    int loopDepth = 0;
    int logicalDpi = 96;
    bool quit = false;
    void (*action)(void*) = nullptr;
    void* actionContext = nullptr;
};

// The state is never deleted, so static objects destroyed at exit can still call the port.
State& S() {
    static auto* const state = new State();
    return *state;
}

// The highest number that fits in a handle's low 16 bits. It has no entry in the pens map, so code
// that takes a pen must treat it separately.
constexpr unsigned kStockPen = 0xFFFF;

// The kind goes above the low 16 bits: pen 2 is 3 << 16 | 2, or 0x30002. Window 2 and pen 2
// therefore never compare equal.
template <typename Handle>
Handle Make(Kind kind, unsigned number) {
    return reinterpret_cast<Handle>((static_cast<std::uintptr_t>(kind) << 16) | number);
}

// Looks at the kind alone and says nothing about whether the object still exists.
bool IsKind(const void* handle, Kind kind) {
    return handle != nullptr && (reinterpret_cast<std::uintptr_t>(handle) >> 16) == kind;
}

unsigned Number(const void* handle) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(handle) & 0xFFFF);
}

// Returns the lowest gap: with 1, 2 and 4 in use it gives 3. Counting starts at 1, which leaves 0
// for NumberOf to return for a null handle.
template <typename Map>
unsigned FreeNumber(const Map& map) {
    unsigned number = 1;
    while (map.count(number) != 0) ++number;
    return number;
}

std::string Name(const void* handle) {
    if (handle == nullptr) return "null";
    if (IsKind(handle, kPen) && Number(handle) == kStockPen) return "stock";
    return std::to_string(Number(handle));
}

void Record(const std::string& line) {
    S().calls.push_back(line);
}

// Pads to four digits, which suits messages and flags; a longer value prints in full, and a colour
// such as 0x030201 reads 0x30201.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// Null for another kind of handle or a window that is gone. As numbers are reused, a stale handle
// may also find a newer window.
Window* WindowOf(HWND hWnd) {
    if (!IsKind(hWnd, kWindow)) return nullptr;
    const auto found = S().windows.find(Number(hWnd));
    return found != S().windows.end() ? found->second.get() : nullptr;
}

HWND HandleOf(const Window* window) {
    return Make<HWND>(kWindow, window->number);
}

Context* ContextOf(HDC hDC) {
    if (!IsKind(hDC, kDc)) return nullptr;
    const auto found = S().contexts.find(Number(hDC));
    return found != S().contexts.end() ? &found->second : nullptr;
}

// SetViewportOrgEx and MoveToEx: records the call, sets the point the context keeps (its
// origin, its position) and hands back the one before.
bool ReplacePoint(const char* call, HDC hDC, toolkit::Point Context::*kept, int x, int y,
                  toolkit::Point* previous) {
    Context* dc = ContextOf(hDC);
    if (dc == nullptr) return false;
    Record(std::string(call) + " " + Name(hDC) + " " + std::to_string(x) + " " + std::to_string(y));
    const toolkit::Point was = std::exchange(dc->*kept, toolkit::Point{x, y});
    if (previous != nullptr) *previous = was;
    return true;
}

std::vector<MenuItem>* MenuOf(HMENU hMenu) {
    if (!IsKind(hMenu, kMenu)) return nullptr;
    const auto found = S().menus.find(Number(hMenu));
    return found != S().menus.end() ? &found->second : nullptr;
}

// The stock pen counts although the map does not hold it; any other pen counts only until it is
// deleted.
bool IsPen(HGDIOBJ object) {
    return IsKind(object, kPen) && (Number(object) == kStockPen || S().pens.count(Number(object)));
}

// Replaces the whole list, so appended items and check marks are lost. That is what reverting a
// system menu relies on.
void SystemDefaults(std::vector<MenuItem>& items) {
    items = {{SC_MOVE, false, "&Move"}, {SC_CLOSE, false, "&Close\tAlt+F4"}};
}

Window* NewWindow(const std::string& windowClass, Window* parent, int id) {
    auto window = std::make_unique<Window>();
    window->number = FreeNumber(S().windows);
    window->windowClass = windowClass;
    window->parent = parent;
    window->id = id;
    // Taken before the move, which leaves the local pointer empty. The address stays valid until
    // Release erases the window from the map.
    Window* made = window.get();
    S().windows[made->number] = std::move(window);
    if (parent != nullptr) parent->children.push_back(made);
    return made;
}

// The class's own processing: a dialog's, a trackbar's, the rest's.
LRESULT ClassProcedure(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND self = HandleOf(&window);
    // A trackbar answers its own messages here; anything else sent to it, such as WM_CLOSE, falls
    // through to the common switch below.
    if (window.windowClass == TRACKBAR_CLASS) {
        const auto clamp = [&window] {
            window.position = std::clamp(window.position, window.minimum, window.maximum);
        };
        switch (message) {
            case TBM_GETPOS:
                return window.position;
            case TBM_GETRANGEMIN:
                return window.minimum;
            case TBM_GETRANGEMAX:
                return window.maximum;
            case TBM_SETPOS:
                window.position = static_cast<int>(lParam);
                clamp();
                return 0;
            case TBM_SETRANGEMIN:
                window.minimum = static_cast<int>(lParam);
                // Moving an end of the range pulls the position along: at position 93 in 0 to 100,
                // a maximum of 50 leaves it at 50.
                clamp();
                return 0;
            case TBM_SETRANGEMAX:
                window.maximum = static_cast<int>(lParam);
                clamp();
                return 0;
            default:
                break;
        }
    }
    switch (message) {
        case WM_SETICON: {
            HICON& icon = wParam == ICON_BIG ? window.bigIcon : window.smallIcon;
            const HICON previous = icon;
            icon = reinterpret_cast<HICON>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_SYSCOMMAND:
            // Win32 uses the low four bits of a system command internally, so they are masked off
            // before comparing.
            if ((wParam & 0xFFF0) == SC_CLOSE) return toolkit::SendMessage(self, WM_CLOSE, 0, 0);
            return 0;
        case WM_CLOSE:
            // Closing a dialog is turned into its Cancel command, and its procedure decides what
            // happens. Any other window is destroyed at once.
            if (window.windowClass == "Dialog") {
                return toolkit::SendMessage(self, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }
            toolkit::DestroyWindow(self);
            return 0;
        default:
            return 0;
    }
}

// Tells a window before its children that it is being destroyed, while all of them still exist and
// can be looked up.
void SendDestroy(Window& window) {
    const HWND self = HandleOf(&window);
    toolkit::SendMessage(self, WM_DESTROY, 0, 0);
    // The handler may have destroyed the window itself. Comparing addresses also catches a new
    // window that has taken over the number; either way the reference must not be used again.
    if (WindowOf(self) != &window) return;
    const std::vector<Window*> children = window.children;
    for (Window* child : children) SendDestroy(*child);
}

void Release(Window& window) {
    // A copy, because each child's Release erases the child from window.children during the loop.
    const std::vector<Window*> children = window.children;
    for (Window* child : children) Release(*child);
    const HWND self = HandleOf(&window);
    // The last message a window gets. It is sent while the handle still resolves, so the procedure
    // can read the window data and detach its object.
    if (window.procedure != nullptr) window.procedure(self, WM_NCDESTROY, 0, 0);
    if (window.parent != nullptr) std::erase(window.parent->children, &window);
    if (window.systemMenu != nullptr) S().menus.erase(Number(window.systemMenu));
    // Frees the Window, so the reference is dead after this line and it has to come last.
    S().windows.erase(window.number);
}

// The default processing of a message, with its arguments: a trackbar's TBM_SETPOS reads
// "CallDefaultProcedure 3 0x0405 1 93".
void RecordDefault(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Record("CallDefaultProcedure " + Name(hWnd) + " " + Hex(message) + " " +
           std::to_string(wParam) + " " + std::to_string(lParam));
}

// The windows whose modal loops run now, the innermost last.
std::vector<HWND>& ModalWindows() {
    static auto* const windows = new std::vector<HWND>();
    return *windows;
}

void RunLoop(bool (*ended)(HWND), HWND hWnd) {
    ++S().loopDepth;
    while (!ended(hWnd) && S().action != nullptr) {
        // The slot is emptied before the action runs, so the action can call WhenLooping to leave
        // the next one. If it leaves none, the loop returns instead of hanging, even when nothing
        // has ended it.
        const auto action = std::exchange(S().action, nullptr);
        action(S().actionContext);
    }
    --S().loopDepth;
}

}  // namespace

const std::vector<std::string>& Calls() {
    return S().calls;
}

void ClearCalls() {
    S().calls.clear();
}

unsigned NumberOf(const void* handle) {
    return handle != nullptr ? Number(handle) : 0;
}

// Time does not pass in the port, so a test fires a timer by hand. One that was never set or has
// been killed sends nothing.
void FireTimer(HWND hWnd, UINT_PTR id) {
    Window* window = WindowOf(hWnd);
    if (window != nullptr && window->timers.count(id) != 0) {
        toolkit::SendMessage(hWnd, WM_TIMER, id, 0);
    }
}

bool PaintInvalid(HWND hWnd) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr || !window->invalid) return false;
    window->painting = true;
    toolkit::SendMessage(hWnd, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed the window, so it is looked up again. A surviving
    // window counts as valid afterwards even if the handler never called BeginPaint.
    if ((window = WindowOf(hWnd)) != nullptr) {
        window->painting = false;
        window->invalid = false;
    }
    return true;
}

bool IsVisible(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && window->visible;
}

int LoopDepth() {
    return S().loopDepth;
}

// There is a single slot, so a second call before a loop runs replaces the first action.
void WhenLooping(void (*action)(void* context), void* context) {
    S().action = action;
    S().actionContext = context;
}

HICON WindowIcon(HWND hWnd, bool big) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr) return nullptr;
    return big ? window->bigIcon : window->smallIcon;
}

HWND ModalWindow() {
    return ModalWindows().empty() ? nullptr : ModalWindows().back();
}

// Takes the lowest free number, so the handle of a deleted context soon comes back for a new one.
HDC NewContext() {
    const unsigned number = FreeNumber(S().contexts);
    Context context;
    context.number = number;
    S().contexts[number] = context;
    return Make<HDC>(kDc, number);
}

bool ForgetContext(HDC hDC) {
    return IsKind(hDC, kDc) && S().contexts.erase(Number(hDC)) != 0;
}

void AddCall(const std::string& line) {
    Record(line);
}

// Text as one line of the record: its line breaks as "\n".
std::string OneLine(const char* text) {
    std::string line;
    for (const char* c = text; *c != 0; ++c)
        line += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    return line;
}

std::string HandleName(const void* handle) {
    return Name(handle);
}

void SetLogicalDpi(int dpi) {
    S().logicalDpi = dpi;
}

}  // namespace velto::testport

namespace velto::toolkit {

using testport::Hex;
using testport::Name;
using testport::Record;
using testport::S;
using testport::Window;
using testport::WindowOf;

int RunApplication(const char* programPath, const char* appName, int (*body)()) {
    Record(std::string("RunApplication ") + programPath + " " + (appName ? appName : "null"));
    return body();
}

const char* ProgramPath() {
    return "/opt/velto/bin/framework_tests";
}

void RunEventLoop() {
    Record("RunEventLoop");
    // A quit requested before the loop starts is discarded here; only one made by an action run
    // inside the loop ends it.
    S().quit = false;
    testport::RunLoop([](HWND) { return S().quit; }, nullptr);
}

void QuitEventLoop() {
    Record("QuitEventLoop");
    S().quit = true;
}

HICON LoadIcon(UINT id, const IconResource* resource, int size) {
    Record("LoadIcon " + std::to_string(id) + (size != 0 ? " " + std::to_string(size) : ""));
    auto& icons = S().icons;
    // An id that has been loaded keeps its handle, whatever size is asked for, and needs no
    // resource the next time. The size appears only in the record.
    if (const auto found = icons.find(id); found != icons.end()) {
        return testport::Make<HICON>(testport::kIcon, found->second);
    }
    if (resource == nullptr || resource->images.empty()) return nullptr;
    const auto number = static_cast<unsigned>(icons.size() + 1);
    icons[id] = number;
    return testport::Make<HICON>(testport::kIcon, number);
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

bool IsWindow(HWND hWnd) {
    return WindowOf(hWnd) != nullptr;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return 0;
    if (window->procedure != nullptr) return window->procedure(hWnd, message, wParam, lParam);
    return testport::ClassProcedure(*window, message, wParam, lParam);
}

// Skips the window's own procedure, so a procedure can pass a message on from within itself
// without being called again.
LRESULT CallDefaultProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return 0;
    testport::RecordDefault(hWnd, message, wParam, lParam);
    return testport::ClassProcedure(*window, message, wParam, lParam);
}

// The earlier procedure is not handed back; the new one reaches the class's processing through
// CallDefaultProcedure.
bool SubclassWindow(HWND hWnd, WindowProcedure procedure) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr || procedure == nullptr) return false;
    Record("SubclassWindow " + Name(hWnd));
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
    // Destroying takes two passes: WM_DESTROY from the parent down, then WM_NCDESTROY and freeing
    // from the children up. The lookup in between covers a handler that has already destroyed the
    // window.
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return;
    Record("DestroyWindow " + Name(hWnd));
    testport::SendDestroy(*window);
    if ((window = WindowOf(hWnd)) != nullptr) testport::Release(*window);
}

Rect GetClientRect(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr ? window->client : Rect{};
}

Rect GetWindowRect(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr ? window->screen : Rect{};
}

Point ScreenToClient(HWND hWnd, Point screen) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr) return screen;
    // Windows have no frame here, so the client area starts at the screen rectangle's corner: for
    // a dialog at 200, 100, the screen point 210, 130 becomes 10, 30.
    return {screen.x - window->screen.left, screen.y - window->screen.top};
}

void InvalidateRect(HWND hWnd, const Rect* rect, bool erase) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return;
    const Rect area = rect != nullptr ? *rect : window->client;
    Record("InvalidateRect " + Name(hWnd) + " " + std::to_string(area.left) + " " +
           std::to_string(area.top) + " " + std::to_string(area.right) + " " +
           std::to_string(area.bottom) + (erase ? " erase" : ""));
    if (!window->invalid) {
        window->invalidRect = area;
    } else {
        Rect& r = window->invalidRect;
        // Grows to the smallest rectangle around both: 0, 0, 10, 10 and 5, 5, 20, 8 give 0, 0, 20,
        // 10. The record keeps each area as it was passed.
        r = {std::min(r.left, area.left), std::min(r.top, area.top), std::max(r.right, area.right),
             std::max(r.bottom, area.bottom)};
    }
    window->invalid = true;
}

bool SetTimer(HWND hWnd, UINT_PTR id, UINT ms) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return false;
    Record("SetTimer " + Name(hWnd) + " " + std::to_string(id) + " " + std::to_string(ms));
    window->timers.insert(id);
    return true;
}

bool KillTimer(HWND hWnd, UINT_PTR id) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return false;
    Record("KillTimer " + Name(hWnd) + " " + std::to_string(id));
    return window->timers.erase(id) != 0;
}

bool IsIconic(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && window->minimized;
}

bool ShowWindow(HWND hWnd, int command) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return false;
    Record("ShowWindow " + Name(hWnd) + " " + std::to_string(command));
    // The result is the visibility before the call, as in Win32, and not whether the call
    // succeeded.
    const bool wasVisible = window->visible;
    window->visible = command != SW_HIDE;
    window->minimized = command == SW_MINIMIZE;
    return wasVisible;
}

bool IsWindowEnabled(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && window->enabled;
}

void EnableWindow(HWND hWnd, bool enable) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return;
    Record("EnableWindow " + Name(hWnd) + (enable ? " on" : " off"));
    window->enabled = enable;
}

void SetActiveWindow(HWND hWnd) {
    if (WindowOf(hWnd) != nullptr) Record("SetActiveWindow " + Name(hWnd));
}

// Searches the direct children only, in the order they were created, so the first of two with the
// same id is returned.
HWND GetDlgItem(HWND hWnd, int id) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr) return nullptr;
    for (const Window* child : window->children) {
        if (child->id == id) return testport::HandleOf(child);
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && window->parent != nullptr ? window->id : 0;
}

HWND GetTopLevel(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    while (window != nullptr && window->parent != nullptr) window = window->parent;
    return window != nullptr ? testport::HandleOf(window) : nullptr;
}

HMENU GetSystemMenu(HWND hWnd, bool revert) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr || window->systemMenu == nullptr) return nullptr;
    Record("GetSystemMenu " + Name(hWnd) + (revert ? " revert" : ""));
    if (!revert) return window->systemMenu;
    // Refills the same menu in place, so handles obtained earlier stay valid and show the default
    // items. Null is returned, as Win32 does when reverting.
    testport::SystemDefaults(S().menus[testport::Number(window->systemMenu)]);
    return nullptr;
}

HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, bool modal,
                        WindowProcedure procedure, void* data) {
    Record("CreateDialogWindow " + std::to_string(dialogTemplate.id) + " owner " + Name(owner) +
           (modal ? " modal" : ""));
    // Made without a parent, so the dialog is its own top level; the owner and the modal flag are
    // only recorded.
    Window* window = testport::NewWindow("Dialog", nullptr, 0);
    window->procedure = procedure;
    window->data = data;
    window->client = MapDialogRect(nullptr, Rect{0, 0, dialogTemplate.cx, dialogTemplate.cy});
    // Somewhere off the screen's origin, so that client and screen coordinates differ.
    window->screen = Rect{200, 100, 200 + window->client.right, 100 + window->client.bottom};
    if ((dialogTemplate.style & WS_SYSMENU) != 0) {
        const unsigned number = testport::FreeNumber(S().menus);
        testport::SystemDefaults(S().menus[number]);
        window->systemMenu = testport::Make<HMENU>(testport::kMenu, number);
    }
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        Window* child = testport::NewWindow(item.className, window, item.id);
        const Rect r =
            MapDialogRect(nullptr, Rect{item.x, item.y, item.x + item.cx, item.y + item.cy});
        child->client = Rect{0, 0, r.right - r.left, r.bottom - r.top};
        // The template places items relative to the dialog: x 10 and cx 50 map to 20 and 120,
        // which is 220 to 320 on a screen where the dialog starts at 200.
        child->screen = Rect{window->screen.left + r.left, window->screen.top + r.top,
                             window->screen.left + r.right, window->screen.top + r.bottom};
        child->visible = (item.style & WS_VISIBLE) != 0;
        child->enabled = (item.style & WS_DISABLED) == 0;
    }
    const HWND hWnd = testport::HandleOf(window);
    // Sent once all the controls exist, so the handler can find them with GetDlgItem. Its result
    // is not used.
    SendMessage(hWnd, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(data));
    // The handler may have destroyed the dialog, in which case the caller gets null instead of a
    // dead handle.
    if ((window = WindowOf(hWnd)) == nullptr) return nullptr;
    if ((dialogTemplate.style & WS_VISIBLE) != 0 && !window->modalEnded) window->visible = true;
    return hWnd;
}

Rect MapDialogRect(HWND /*hDlg*/, Rect dialogUnits) {
    // Two pixels per dialog unit both ways: the test port's font, 8 × 16 pixels.
    return {dialogUnits.left * 2, dialogUnits.top * 2, dialogUnits.right * 2,
            dialogUnits.bottom * 2};
}

void RunModalLoop(HWND hWnd, bool showWhenIdle) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return;
    Record("RunModalLoop " + Name(hWnd));
    // A dialog that was ended while it was being created returns at once, without being shown or
    // listed as modal.
    if (window->modalEnded) return;
    if (showWhenIdle) window->visible = true;
    testport::ModalWindows().push_back(hWnd);
    testport::RunLoop(
        [](HWND h) {
            const Window* w = WindowOf(h);
            // A destroyed window ends the loop too, since nothing could set its flag any more.
            return w == nullptr || w->modalEnded;
        },
        hWnd);
    testport::ModalWindows().pop_back();
}

// Only sets a flag, which the loop checks after the current action returns. The window stays until
// somebody destroys it.
void EndModalLoop(HWND hWnd) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr) return;
    Record("EndModalLoop " + Name(hWnd));
    window->modalEnded = true;
}

HDC BeginPaint(HWND hWnd, PaintStruct* paint) {
    Window* window = WindowOf(hWnd);
    // No window: a context that shows nowhere.
    if (window == nullptr && hWnd != nullptr) return nullptr;
    paint->hdc = testport::NewContext();
    // The invalid rectangle is handed out only inside PaintInvalid and only to the first
    // BeginPaint until its EndPaint. Any other call is recorded with "nowhere" and gets an empty
    // rectangle.
    const bool painting = window != nullptr && window->painting && !window->paintTaken;
    paint->paint = painting ? window->invalidRect : Rect{};
    if (painting) window->paintTaken = true;
    Record("BeginPaint " + Name(hWnd) + " dc " + Name(paint->hdc) + (painting ? "" : " nowhere"));
    return paint->hdc;
}

void EndPaint(HWND hWnd, const PaintStruct* paint) {
    Record("EndPaint " + Name(hWnd) + " dc " + Name(paint->hdc));
    if (Window* window = WindowOf(hWnd)) window->paintTaken = false;
    // Frees the number even if the window was destroyed while painting, so the next context may
    // get the same handle.
    S().contexts.erase(testport::Number(paint->hdc));
}

bool IsDeviceContext(HDC hDC) {
    return testport::ContextOf(hDC) != nullptr;
}

int GetDeviceCaps(HDC hDC, int index) {
    if (testport::ContextOf(hDC) == nullptr || (index != LOGPIXELSX && index != LOGPIXELSY)) {
        return 0;
    }
    return S().logicalDpi;
}

int SetMapMode(HDC hDC, int mode) {
    testport::Context* dc = testport::ContextOf(hDC);
    if (dc == nullptr) return 0;
    Record("SetMapMode " + Name(hDC) + " " + std::to_string(mode));
    // An unsupported mode returns 0 and leaves the old one in place, though the attempt has been
    // recorded. Otherwise the result is the mode before, MM_TEXT on a new context.
    if (mode != MM_TEXT && mode != MM_LOMETRIC) return 0;
    return std::exchange(dc->mapMode, mode);
}

bool SetViewportOrgEx(HDC hDC, int x, int y, Point* previous) {
    return testport::ReplacePoint("SetViewportOrgEx", hDC, &testport::Context::origin, x, y,
                                  previous);
}

bool MoveToEx(HDC hDC, int x, int y, Point* previous) {
    return testport::ReplacePoint("MoveToEx", hDC, &testport::Context::position, x, y, previous);
}

bool LineTo(HDC hDC, int x, int y) {
    testport::Context* dc = testport::ContextOf(hDC);
    if (dc == nullptr) return false;
    Record("LineTo " + Name(hDC) + " " + std::to_string(x) + " " + std::to_string(y));
    dc->position = Point{x, y};
    return true;
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ pen) {
    testport::Context* dc = testport::ContextOf(hDC);
    if (dc == nullptr || !testport::IsPen(pen)) return nullptr;
    Record("SelectObject " + Name(hDC) + " pen " + Name(pen));
    // A new context reports the stock pen as its previous one, so a caller that selects the old
    // pen back passes a valid handle.
    const HGDIOBJ previous = dc->pen != nullptr ? dc->pen : GetStockObject(BLACK_PEN);
    dc->pen = pen;
    return previous;
}

bool DrawIcon(HDC hDC, int x, int y, HICON icon) {
    if (testport::ContextOf(hDC) == nullptr) return false;
    Record("DrawIcon " + Name(hDC) + " " + std::to_string(x) + " " + std::to_string(y) + " icon " +
           Name(icon));
    // The record is written even for a null icon; only the result tells whether the handle was an
    // icon's.
    return testport::IsKind(icon, testport::kIcon);
}

bool DrawText(HDC hDC, const char* text, const Rect& rect) {
    if (testport::ContextOf(hDC) == nullptr) return false;
    // Line breaks as "\n", so that one call is one line of the record.
    Record("DrawText " + Name(hDC) + " " + std::to_string(rect.left) + " " +
           std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
           std::to_string(rect.bottom) + " " + testport::OneLine(text));
    return true;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    const unsigned number = testport::FreeNumber(S().pens);
    S().pens[number] = testport::Pen{style, width, color};
    Record("CreatePen " + std::to_string(number) + " " + std::to_string(style) + " " +
           std::to_string(width) + " " + Hex(color));
    return testport::Make<HPEN>(testport::kPen, number);
}

bool DeleteObject(HGDIOBJ object) {
    if (!testport::IsPen(object)) return false;
    Record("DeleteObject pen " + Name(object));
    // Deleting the stock pen succeeds without effect, so it can still be selected afterwards.
    if (testport::Number(object) == testport::kStockPen) return true;
    S().pens.erase(testport::Number(object));
    return true;
}

HGDIOBJ GetStockObject(int object) {
    return object == BLACK_PEN ? testport::Make<HGDIOBJ>(testport::kPen, testport::kStockPen)
                               : nullptr;
}

bool AppendMenu(HMENU hMenu, UINT flags, UINT_PTR id, const char* text) {
    auto* items = testport::MenuOf(hMenu);
    if (items == nullptr) return false;
    Record("AppendMenu " + Name(hMenu) + " " + Hex(flags) + " " + std::to_string(id) +
           (text != nullptr ? std::string(" ") + text : ""));
    if ((flags & MF_SEPARATOR) != 0) {
        items->push_back({0, true, {}});
    } else {
        items->push_back({static_cast<UINT>(id), false, text != nullptr ? text : ""});
    }
    return true;
}

int GetMenuItemCount(HMENU hMenu) {
    const auto* items = testport::MenuOf(hMenu);
    return items != nullptr ? static_cast<int>(items->size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int pos) {
    const auto* items = testport::MenuOf(hMenu);
    if (items == nullptr || pos < 0 || pos >= static_cast<int>(items->size())) {
        return static_cast<UINT>(-1);
    }
    // A separator was stored with id 0, so that is its result; a bad menu or position gives the
    // largest UINT.
    return (*items)[static_cast<std::size_t>(pos)].id;
}

int GetMenuString(HMENU hMenu, UINT item, char* buffer, int size, UINT flags) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    const auto* items = testport::MenuOf(hMenu);
    if (items == nullptr) return 0;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const testport::MenuItem& entry = (*items)[i];
        // Looking up by id skips separators, as their stored 0 could otherwise match an item with
        // id 0.
        const bool match =
            (flags & MF_BYPOSITION) != 0 ? i == item : !entry.separator && entry.id == item;
        if (!match) continue;
        // Without a buffer the full length is returned, which lets a caller size one first.
        if (buffer == nullptr || size <= 0) return static_cast<int>(entry.text.size());
        // One byte is kept for the terminator: "&Move" has 5 characters, so a buffer of 5 receives
        // "&Mov" and the result is 4.
        const std::size_t copied = std::min(entry.text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, entry.text.data(), copied);
        buffer[copied] = '\0';
        return static_cast<int>(copied);
    }
    return 0;
}

DWORD CheckMenuItem(HMENU hMenu, UINT item, UINT flags) {
    auto* items = testport::MenuOf(hMenu);
    if (items == nullptr) return static_cast<DWORD>(-1);
    Record("CheckMenuItem " + Name(hMenu) + " " + std::to_string(item) + " " + Hex(flags));
    for (std::size_t i = 0; i < items->size(); ++i) {
        testport::MenuItem& entry = (*items)[i];
        const bool match =
            (flags & MF_BYPOSITION) != 0 ? i == item : !entry.separator && entry.id == item;
        if (!match || entry.separator) continue;
        // The state before the change is returned; if no item matches, or the position is a
        // separator, the result is -1 as a DWORD.
        const DWORD before = entry.checked ? MF_CHECKED : MF_UNCHECKED;
        entry.checked = (flags & MF_CHECKED) != 0;
        return before;
    }
    return static_cast<DWORD>(-1);
}

void SetAccessibleDescription(HWND hWnd, const char* text) {
    if (WindowOf(hWnd) == nullptr) return;
    Record("SetAccessibleDescription " + Name(hWnd) + " " + testport::OneLine(text));
}

bool CopyPictureToClipboard(HWND hWnd, HDC image, HDC document) {
    if (WindowOf(hWnd) == nullptr) return false;
    Record("CopyPictureToClipboard " + Name(hWnd) + " " + Name(image) + " " + Name(document));
    int width = 0;
    int height = 0;
    // Fails when the first handle is not a live image, a document included. The other picture is
    // then left unfinished.
    if (!GetImageSize(image, &width, &height)) return false;
    // The document is the port's to finish, as a port that writes it out does.
    std::string bytes;
    if (document != nullptr) FinishDocument(document, bytes);
    return true;
}

}  // namespace velto::toolkit

// The pen probes of tests/support/probes.h on the test port.
int LivePenCount() {
    // Counts pens created and not yet deleted. The stock pen is not in the map and so never
    // counts.
    return static_cast<int>(velto::testport::S().pens.size());
}

bool PenInfo(HPEN pen, int* style, int* width, COLORREF* color) {
    if (!velto::testport::IsPen(pen)) return false;
    const bool stock = velto::testport::Number(pen) == velto::testport::kStockPen;
    // The stock pen has the defaults of Pen: solid, width 0, black. For any other, IsPen has
    // confirmed the entry, so indexing the map cannot add one.
    const velto::testport::Pen attributes =
        stock ? velto::testport::Pen{} : velto::testport::S().pens[velto::testport::Number(pen)];
    if (style != nullptr) *style = attributes.style;
    if (width != nullptr) *width = attributes.width;
    if (color != nullptr) *color = attributes.color;
    return true;
}
