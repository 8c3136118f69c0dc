// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The toolkit boundary (platform/toolkit.h) over the window objects, dialog widgets and paint
// surfaces of this port.
#include "toolkit.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QImage>
#include <QMimeData>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "controls/dialog_builder.h"
#include "controls/dialog_widget.h"
#include "gdi/device_context.h"
#include "gdi/icon_object.h"
#include "gdi/pen_pool.h"
#include "paint/window_surface.h"
#include "picture/picture.h"
#include "startup/runtime_directory.h"
#include "startup/startup_guard.h"
#include "win_defs.h"
#include "window/menu_object.h"
#include "window/window_object.h"

namespace velto::toolkit {

using qt::DeviceContext;
using qt::DialogBuilder;
using qt::DialogWidget;
using qt::WidgetOf;
using qt::WindowObject;

namespace {

// The loop of the innermost RunEventLoop call, an object on that call's stack; null while none
// runs. QuitEventLoop reaches the loop through it.
QEventLoop* g_runLoop = nullptr;

// Gives the keyboard focus to the first direct child that has WS_TABSTOP and can take it, in the
// order children() lists them; the focus stays where it is when none qualifies. The test is
// isHidden, not isVisible: CreateDialogWindow calls this before the dialog is shown, when Qt
// reports its children as not visible though nobody has hidden them.
void FocusFirstTabStop(const WindowObject& window) {
    for (const WindowObject* child : window.children()) {
        QWidget* widget = child->widget();
        if ((child->style() & WS_TABSTOP) != 0 && !widget->isHidden() && widget->isEnabled() &&
            widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

Point ToPoint(QPoint p) {
    return {p.x(), p.y()};
}

}  // namespace

// A handle counts as a window as long as fromHandle finds an object for it. The functions below
// make the same lookup and answer an unknown handle with a neutral result (0, false, null or an
// empty rectangle) or do nothing.
bool IsWindow(HWND hWnd) {
    return WindowObject::fromHandle(hWnd) != nullptr;
}

// The 0 for an unknown handle looks the same as a 0 that the window answered; a caller that must
// tell them apart asks IsWindow first.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->send(message, wParam, lParam) : 0;
}

LRESULT CallDefaultProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->defaultProc(message, wParam, lParam) : 0;
}

// Only success is returned, not the procedure that was replaced, so a caller cannot chain to the
// old one through this call. A null procedure is refused and leaves the window as it was.
bool SubclassWindow(HWND hWnd, WindowProcedure procedure) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    if (window == nullptr || procedure == nullptr) return false;
    window->setProcedure(procedure);
    return true;
}

void SetWindowData(HWND hWnd, void* data) {
    if (WindowObject* window = WindowObject::fromHandle(hWnd)) window->setData(data);
}

void* GetWindowData(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->data() : nullptr;
}

void DestroyWindow(HWND hWnd) {
    if (WindowObject* window = WindowObject::fromHandle(hWnd)) window->destroy();
}

// The rectangle is in the widget's own coordinates, so it starts at 0, 0, and its right and bottom
// lie just past the last pixel: a widget of 200 by 100 gives {0, 0, 200, 100}.
Rect GetClientRect(HWND hWnd) {
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr ? Rect{0, 0, widget->width(), widget->height()} : Rect{};
}

// In screen coordinates. A top-level widget is measured with its window frame; a child has none,
// so its own corner is mapped to the screen and its size taken as it is.
Rect GetWindowRect(HWND hWnd) {
    const QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr) return {};
    const QRect r = widget->isWindow() ? widget->frameGeometry()
                                       : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Right and bottom are added up from the size because QRect::right() is the last pixel inside:
    // for left 10 and width 100 it gives 109, where this Rect needs 110.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Point ScreenToClient(HWND hWnd, Point screen) {
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr ? ToPoint(widget->mapFromGlobal(QPoint(screen.x, screen.y))) : screen;
}

void InvalidateRect(HWND hWnd, const Rect* rect, bool /*erase*/) {
    // Every paint erases the region it repaints, so erase is met whichever way it is given.
    WindowObject* window = WindowObject::fromHandle(hWnd);
    if (window == nullptr) return;
    if (rect == nullptr) {
        window->invalidate(nullptr);
    } else {
        // From edges to a size: {10, 20, 110, 70} becomes a QRect at 10, 20 of 100 by 50. A null
        // rect goes on as null above instead of as an empty area.
        const QRect area(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        window->invalidate(&area);
    }
}

bool SetTimer(HWND hWnd, UINT_PTR id, UINT ms) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->setTimer(id, ms);
}

bool KillTimer(HWND hWnd, UINT_PTR id) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->killTimer(id);
}

// Null has three causes here: an unknown window, a window without a system menu, and a revert that
// was carried out. After a revert the caller asks again with revert false to get a handle.
HMENU GetSystemMenu(HWND hWnd, bool revert) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    if (window == nullptr || window->systemMenu() == nullptr) return nullptr;
    if (revert) {
        window->resetSystemMenu();
        return nullptr;
    }
    return window->systemMenu()->handle();
}

bool IsIconic(HWND hWnd) {
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr && widget->isMinimized();
}

// Returns whether the window was visible before the call, not whether the call worked, so the
// state is read before the switch changes it. Commands other than hide, minimize and restore
// simply show the window.
bool ShowWindow(HWND hWnd, int nCmdShow) {
    QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr) return false;
    const bool wasVisible = widget->isVisible();
    switch (nCmdShow) {
        case SW_HIDE:
            widget->hide();
            break;
        case SW_MINIMIZE:
            widget->showMinimized();
            break;
        case SW_RESTORE:
            widget->showNormal();
            break;
        default:
            widget->show();
            break;
    }
    return wasVisible;
}

bool IsWindowEnabled(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->enabled();
}

void EnableWindow(HWND hWnd, bool enable) {
    if (WindowObject* window = WindowObject::fromHandle(hWnd)) window->setEnabled(enable);
}

void SetActiveWindow(HWND hWnd) {
    if (QWidget* widget = WidgetOf(hWnd)) widget->activateWindow();
}

HWND GetDlgItem(HWND hWnd, int id) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    const WindowObject* child = window != nullptr ? window->findChild(id) : nullptr;
    return child != nullptr ? child->handle() : nullptr;
}

// A window without a parent is no control, so it reports 0 whatever id its object holds.
int GetDlgCtrlID(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->parent() != nullptr ? window->id() : 0;
}

HWND GetTopLevel(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    while (window != nullptr && window->parent() != nullptr) window = window->parent();
    return window != nullptr ? window->handle() : nullptr;
}

// Only solid pens exist here: another style or a negative width gives null. A width of 0 is let
// through to the pool.
HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID || width < 0) return nullptr;
    return qt::PenPool::instance().create(qt::PenObject{style, width, color});
}

bool DeleteObject(HGDIOBJ object) {
    return qt::PenPool::instance().destroy(static_cast<HPEN>(object));
}

// The black pen is the only stock object offered; any other index gives null.
HGDIOBJ GetStockObject(int object) {
    return object == BLACK_PEN ? qt::PenPool::instance().stockPen() : nullptr;
}

bool AppendMenu(HMENU hMenu, UINT flags, UINT_PTR id, const char* text) {
    qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    if (menu == nullptr) return false;
    // A separator takes neither id nor text, so both are ignored when the flag is set. No other
    // flag is looked at.
    if ((flags & MF_SEPARATOR) != 0) {
        menu->appendSeparator();
    } else {
        menu->appendString(static_cast<UINT>(id), text);
    }
    return true;
}

// An unknown menu gives -1, which keeps it apart from an empty one with 0 items.
int GetMenuItemCount(HMENU hMenu) {
    const qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    return menu != nullptr ? static_cast<int>(menu->items().size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int pos) {
    const qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    // The position is checked while it is still signed; cast to size_t first, a negative one would
    // become a huge index.
    if (menu == nullptr || pos < 0 || pos >= static_cast<int>(menu->items().size())) {
        return static_cast<UINT>(-1);
    }
    return menu->items()[static_cast<std::size_t>(pos)].id;
}

// Returns the number of bytes copied, without the terminator, or the full length of the text when
// there is no buffer to fill. A caller can so ask first and then bring a buffer one byte longer
// than the answer.
int GetMenuString(HMENU hMenu, UINT item, char* buffer, int size, UINT flags) {
    // Ended before the lookup, so the buffer holds an empty string and not old contents when the
    // menu or item is not found.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    const qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    const qt::MenuObject::Item* found = menu != nullptr ? menu->find(item, flags) : nullptr;
    if (found == nullptr) return 0;
    const std::string& text = found->text;
    if (buffer == nullptr || size <= 0) return static_cast<int>(text.size());
    // One byte is kept for the terminator: a text of 7 bytes and a size of 5 copy min(7, 4) = 4
    // bytes, put the terminator at index 4 and return 4.
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

// Sets or clears the check mark and returns the state before, MF_CHECKED or MF_UNCHECKED; an item
// that is not found and a separator both give -1 as a DWORD.
DWORD CheckMenuItem(HMENU hMenu, UINT item, UINT flags) {
    qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    qt::MenuObject::Item* found = menu != nullptr ? menu->find(item, flags) : nullptr;
    if (found == nullptr || found->separator) return static_cast<DWORD>(-1);
    const DWORD before = found->checked ? MF_CHECKED : MF_UNCHECKED;
    // Clearing a mark makes the item checkable too, so one call with either state is enough to
    // turn a plain item into one that can carry a mark.
    found->checkable = true;
    found->checked = (flags & MF_CHECKED) != 0;
    return before;
}

// Builds the dialog, lets its procedure set it up through WM_INITDIALOG, and only then places and
// shows it, so the user does not see it half filled. Returns null when the dialog was destroyed
// during that message. It does not wait for the dialog to end: RunModalLoop does that.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, bool modal,
                        WindowProcedure procedure, void* data) {
    WindowObject* ownerWindow = WindowObject::fromHandle(owner);
    WindowObject* window = DialogBuilder::build(dialogTemplate, ownerWindow, procedure, data);
    auto* widget = window->widgetAs<DialogWidget>();
    // Modal to its owner; a dialog without one is the program's main window, modal to nothing,
    // and tells the window system nothing of modality (no _NET_WM_STATE_MODAL).
    if (modal && ownerWindow != nullptr) widget->setWindowModality(Qt::ApplicationModal);
    // The handle is kept because the procedure may destroy the window while it handles
    // WM_INITDIALOG. The pointer could then dangle, so it is looked up again from the handle
    // before anything else uses the window or its widget.
    const HWND hWnd = window->handle();
    const LRESULT focusFirst = window->send(WM_INITDIALOG, 0, 0);
    window = WindowObject::fromHandle(hWnd);
    if (window == nullptr) return nullptr;
    // A result other than 0 asks for the default focus; with 0 the procedure has seen to the focus
    // itself and it must not be moved.
    if (focusFirst != 0) FocusFirstTabStop(*window);
    // The owner may have gone during WM_INITDIALOG.
    DialogBuilder::place(*window, dialogTemplate, WindowObject::fromHandle(owner));
    // A dialog that was already asked to end during WM_INITDIALOG stays hidden instead of flashing
    // up.
    if ((dialogTemplate.style & WS_VISIBLE) != 0 && !widget->endRequested()) widget->show();
    return hWnd;
}

void RunModalLoop(HWND hWnd, bool showWhenIdle) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    // The class is checked before widgetAs, since only a window of the Dialog class is known to
    // have a DialogWidget behind it. EndModalLoop and MapDialogRect check it too.
    if (window == nullptr || window->windowClass() != qt::WindowClass::Dialog) return;
    window->widgetAs<DialogWidget>()->runModal(showWhenIdle);
}

void EndModalLoop(HWND hWnd) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    if (window == nullptr || window->windowClass() != qt::WindowClass::Dialog) return;
    window->widgetAs<DialogWidget>()->endModal();
}

// Dialog units scale with the dialog's font, so the same units can give other pixels in another
// dialog. For a handle that is not a dialog the units come back unconverted.
Rect MapDialogRect(HWND hDlg, Rect dialogUnits) {
    const WindowObject* window = WindowObject::fromHandle(hDlg);
    if (window == nullptr || window->windowClass() != qt::WindowClass::Dialog) return dialogUnits;
    const QRect r =
        DialogBuilder::unitsOf(window->widget()->font())
            .toPixels(dialogUnits.left, dialogUnits.top, dialogUnits.right - dialogUnits.left,
                      dialogUnits.bottom - dialogUnits.top);
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Returns what body returns, or 1 when no display can be reached. The guard is declared before the
// application and so outlives it. The order matters: the display is probed before QApplication
// would abort over it, and started() runs once the application exists but before body can open a
// window. programPath must not be null; appName may be.
int RunApplication(const char* programPath, const char* appName, int (*body)()) {
    // The guard turns the toolkit's abort over a display it cannot use into one line and
    // status 1.
    qt::StartupGuard guard;
    if (const std::string missing = guard.missingDisplay(); !missing.empty()) {
        qt::StartupGuard::report(missing);
        return 1;
    }
    // After the guard, which tells of a Wayland display without XDG_RUNTIME_DIR as it is.
    qt::ProvideRuntimeDirectory();
    // The command line reaches nothing, not even the toolkit's own options.
    std::vector<char> name(programPath, programPath + std::char_traits<char>::length(programPath));
    // QApplication keeps referring to argc and argv as long as it lives, so the name is a
    // writable, terminated copy in a local declared before the application and destroyed after it.
    name.push_back('\0');
    int toolkitArgc = 1;
    char* toolkitArgv[] = {name.data(), nullptr};
    // A dialog's own picture reaches an X server past the toolkit's backing store (see
    // FramePresenter), which is left the controls' small repaints: sent through the socket,
    // they need none of the round trips its shared memory makes before each paint over
    // pixels it has just sent. A choice made in the environment stands; children inherit none.
    const bool sharedMemoryChosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (!sharedMemoryChosen) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(toolkitArgc, toolkitArgv);
    if (!sharedMemoryChosen) qunsetenv("QT_XCB_NO_MITSHM");
    guard.started();
    // Closing or hiding the last window does not end the program; that is left to body, whose
    // return ends the run.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (appName != nullptr) QCoreApplication::setApplicationName(QString::fromUtf8(appName));
    // The Wayland app ID, by which the desktop finds the launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELTO_DESKTOP_FILE_NAME));
    return body();
}

const char* ProgramPath() {
    // glibc has argv[0] before any static object is built.
    return program_invocation_name != nullptr ? program_invocation_name : "";
}

// Calls may nest: the outer loop is remembered and put back afterwards, so a QuitEventLoop that
// follows reaches the outer loop and not the finished one, whose object is gone.
void RunEventLoop() {
    QEventLoop loop;
    QEventLoop* outer = g_runLoop;
    g_runLoop = &loop;
    loop.exec();
    g_runLoop = outer;
}

// Ends the innermost loop only; with two nested, it takes two calls, the second after the inner
// RunEventLoop has returned. Without a running loop it does nothing.
void QuitEventLoop() {
    if (g_runLoop != nullptr) g_runLoop->exit();
}

HICON LoadIcon(UINT id, const IconResource* resource, int /*size*/) {
    // A Qt icon holds every image and the window system picks each size from it.
    qt::IconObject* icon = qt::IconObject::load(id, resource);
    return icon != nullptr ? icon->handle() : nullptr;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return qt::IconObject::kStandardSize;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return qt::IconObject::kSmallSize;
        default:
            return 0;
    }
}

// Lends out the context of the paint in progress, to one caller at a time. A handle that is no
// window gives null and leaves paint untouched; in the other cases paint is filled in and must go
// to EndPaint, which gives back whichever context was handed out.
HDC BeginPaint(HWND hWnd, PaintStruct* paint) {
    if (hWnd != nullptr && !IsWindow(hWnd)) return nullptr;
    qt::PaintSession* session = hWnd != nullptr ? qt::CurrentPaintSession(hWnd) : nullptr;
    if (session == nullptr || session->taken) {
        // No window, or WM_PAINT sent by hand, has no paint behind it: the context then draws
        // nothing.
        paint->hdc = qt::CreateDiscardingDC(qt::ScreenLogicalDpi());
        paint->paint = Rect{};
        return paint->hdc;
    }
    // Marks the context as lent: a second BeginPaint before the matching EndPaint gets a
    // discarding context with an empty rectangle.
    session->taken = true;
    const QRect r = session->boundingRect;
    paint->hdc = session->context->handle();
    paint->paint = Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return paint->hdc;
}

void EndPaint(HWND hWnd, const PaintStruct* paint) {
    qt::PaintSession* session = hWnd != nullptr ? qt::CurrentPaintSession(hWnd) : nullptr;
    // Comparing the handles keeps nested pairs apart. When an inner BeginPaint got a discarding
    // context, its EndPaint finds another handle than the session's and releases only its own; the
    // outer EndPaint then matches and clears taken.
    if (session != nullptr && session->taken && session->context->handle() == paint->hdc) {
        session->taken = false;
        return;
    }
    qt::ReleaseDiscardingDC(paint->hdc);
}

bool IsDeviceContext(HDC hDC) {
    return DeviceContext::fromHandle(hDC) != nullptr;
}

int GetDeviceCaps(HDC hDC, int index) {
    const DeviceContext* dc = DeviceContext::fromHandle(hDC);
    // Only the two resolution indices are answered, both with the same value, as a context has one
    // logical DPI for both axes.
    if (dc == nullptr || (index != LOGPIXELSX && index != LOGPIXELSY)) return 0;
    return dc->logicalDpi();
}

int SetMapMode(HDC hDC, int mode) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? dc->setMapMode(mode) : 0;
}

bool SetViewportOrgEx(HDC hDC, int x, int y, Point* previous) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    const Point was = dc != nullptr ? ToPoint(dc->setViewportOrigin({x, y})) : Point{};
    // previous is written on failure too, as 0, 0, so it is never left unset; MoveToEx does the
    // same.
    if (previous != nullptr) *previous = was;
    return dc != nullptr;
}

bool MoveToEx(HDC hDC, int x, int y, Point* previous) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    const Point was = dc != nullptr ? ToPoint(dc->moveTo({x, y})) : Point{};
    if (previous != nullptr) *previous = was;
    return dc != nullptr;
}

bool LineTo(HDC hDC, int x, int y) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    if (dc == nullptr) return false;
    dc->lineTo({x, y});
    return true;
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ pen) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? dc->selectPen(static_cast<HPEN>(pen)) : nullptr;
}

bool DrawIcon(HDC hDC, int x, int y, HICON icon) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr && dc->drawIcon({x, y}, icon);
}

bool DrawText(HDC hDC, const char* text, const Rect& rect) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    if (dc == nullptr) return false;
    // Pictures leave text out.
    if (qt::Picture::fromHandle(hDC) != nullptr) return true;
    dc->drawText({rect.left, rect.top}, {rect.right, rect.bottom}, QString::fromUtf8(text));
    return true;
}

void SetAccessibleDescription(HWND hWnd, const char* text) {
    if (QWidget* widget = WidgetOf(hWnd)) widget->setAccessibleDescription(QString::fromUtf8(text));
}

// Puts the image on the clipboard as a bitmap and, where a document is given and can be finished,
// as SVG beside it. The window only has to exist; nothing is drawn from it.
bool CopyPictureToClipboard(HWND hWnd, HDC image, HDC document) {
    int width = 0;
    int height = 0;
    if (WidgetOf(hWnd) == nullptr || !GetImageSize(image, &width, &height)) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    QImage bitmap(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = GetImageRow(image, y);
        // Leaving here changes nothing on the clipboard and leaks nothing, since the mime data is
        // not created until every row has been copied.
        if (row == nullptr) return false;
        // Both sides hold 32 bits a pixel, so a row is copied whole: 640 pixels are 2560 bytes.
        std::memcpy(bitmap.scanLine(y), row, static_cast<std::size_t>(width) * sizeof *row);
    }
    auto* data = new QMimeData;
    // Qt offers the image to other programs as image/png among its types.
    data->setImageData(bitmap);
    std::string svg;
    // The SVG is an extra: when the document is null or cannot be finished, the bitmap still goes
    // out and the call succeeds.
    if (document != nullptr && FinishDocument(document, svg)) {
        data->setData(QStringLiteral("image/svg+xml"),
                      QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    }
    // The clipboard takes ownership of the data, so it is not deleted here.
    clipboard->setMimeData(data);
    return true;
}

}  // namespace velto::toolkit
