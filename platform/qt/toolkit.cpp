// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The toolkit interface (toolkit.h) over the window objects, dialog widgets and paint
// surfaces of this platform.
#include "platform/qt/toolkit.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QSaveFile>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/device_context.h"
#include "platform/qt/dialog_builder.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/image_context.h"
#include "platform/qt/menu_object.h"
#include "platform/qt/paint_hooks.h"
#include "platform/qt/pen_pool.h"
#include "platform/qt/recording_device.h"
#include "platform/qt/startup_guard.h"
#include "platform/qt/window_object.h"
#include "platform/qt/window_surface.h"

namespace velto::toolkit {

using qt::DeviceContext;
using qt::DialogBuilder;
using qt::DialogWidget;
using qt::ImageContext;
using qt::RecordingDevice;
using qt::WindowObject;

namespace {

QEventLoop* g_runLoop = nullptr;

QWidget* WidgetOf(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->widget() : nullptr;
}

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

POINT ToPoint(QPoint p) {
    return {p.x(), p.y()};
}

// A recording context and the device it records on, deleted together.
struct RecordingContext {
    RecordingContext(CDC* owner, int logicalDpi) : dc(device, logicalDpi) { dc.setOwner(owner); }
    RecordingDevice device;
    DeviceContext dc;
};

// Few recording contexts live at once (a test's, a benchmark's): a list is enough.
std::vector<RecordingContext*>& LiveRecordings() {
    static std::vector<RecordingContext*> recordings;
    return recordings;
}

RecordingContext* RecordingOf(HDC hDC) {
    for (RecordingContext* recording : LiveRecordings()) {
        if (recording->dc.handle() == hDC) return recording;
    }
    return nullptr;
}

RecordingDevice* RecordingDeviceOf(HDC hDC) {
    RecordingContext* recording = RecordingOf(hDC);
    return recording != nullptr ? &recording->device : nullptr;
}

}  // namespace

bool IsWindow(HWND hWnd) {
    return WindowObject::fromHandle(hWnd) != nullptr;
}

LRESULT Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->send(message, wParam, lParam) : 0;
}

LRESULT DefaultProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->defaultProc(message, wParam, lParam) : 0;
}

WindowSink* AttachedSink(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->attached() : nullptr;
}

bool AttachedOwnsWindow(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->attachedOwnsWindow();
}

void Attach(HWND hWnd, WindowSink* sink, bool ownsWindow) {
    if (WindowObject* window = WindowObject::fromHandle(hWnd); window && sink) {
        window->attach(sink, ownsWindow);
    }
}

void Detach(HWND hWnd) {
    if (WindowObject* window = WindowObject::fromHandle(hWnd)) window->detach();
}

WindowSink* Wrapper(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->wrapper() : nullptr;
}

void SetWrapper(HWND hWnd, std::unique_ptr<WindowSink> wrapper) {
    if (WindowObject* window = WindowObject::fromHandle(hWnd)) {
        window->setWrapper(std::move(wrapper));
    }
}

void DestroyWindow(HWND hWnd) {
    if (WindowObject* window = WindowObject::fromHandle(hWnd)) window->destroy();
}

RECT ClientRect(HWND hWnd) {
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr ? RECT{0, 0, widget->width(), widget->height()} : RECT{};
}

void Invalidate(HWND hWnd, const RECT* rect) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    if (window == nullptr) return;
    if (rect == nullptr) {
        window->invalidate(nullptr);
    } else {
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

CMenu* SystemMenu(HWND hWnd, bool revert) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    if (window == nullptr || window->systemMenu() == nullptr) return nullptr;
    if (revert) window->resetSystemMenu();
    return window->systemMenu()->wrapper();
}

bool IsIconic(HWND hWnd) {
    const QWidget* widget = WidgetOf(hWnd);
    return widget != nullptr && widget->isMinimized();
}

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

bool IsEnabled(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->enabled();
}

void SetEnabled(HWND hWnd, bool enabled) {
    if (WindowObject* window = WindowObject::fromHandle(hWnd)) window->setEnabled(enabled);
}

void Activate(HWND hWnd) {
    if (QWidget* widget = WidgetOf(hWnd)) widget->activateWindow();
}

HWND ChildById(HWND hWnd, int id) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    const WindowObject* child = window != nullptr ? window->findChild(id) : nullptr;
    return child != nullptr ? child->handle() : nullptr;
}

int ControlId(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->parent() != nullptr ? window->id() : 0;
}

HWND TopLevel(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    while (window != nullptr && window->parent() != nullptr) window = window->parent();
    return window != nullptr ? window->handle() : nullptr;
}

void SetDestroyHook(DestroyHook hook) {
    WindowObject::setDestroyHook(hook);
}

void SetMainWindowQuery(MainWindowQuery query) {
    DialogWidget::setMainWindowQuery(query);
}

static_assert(kPenSlots == qt::PenPool::kSize + 1, "a slot for each pool pen and the stock pen");

HPEN CreatePenHandle(int style, int width, COLORREF color) {
    return qt::PenPool::instance().create(qt::PenObject{style, width, color});
}

bool DeletePen(HPEN pen) {
    return qt::PenPool::instance().destroy(pen);
}

bool PenInfo(HPEN pen, int* style, int* width, COLORREF* color) {
    const qt::PenObject* object = qt::PenPool::instance().find(pen);
    if (object == nullptr) return false;
    if (style != nullptr) *style = object->style;
    if (width != nullptr) *width = object->width;
    if (color != nullptr) *color = object->color;
    return true;
}

int PenSlot(HPEN pen) {
    return qt::PenPool::instance().slotOf(pen);
}

CGdiObject* PenOwner(HPEN pen) {
    return qt::PenPool::instance().owner(pen);
}

void SetPenOwner(HPEN pen, CGdiObject* owner) {
    qt::PenPool::instance().setOwner(pen, owner);
}

int LivePenCount() {
    return qt::PenPool::instance().liveCount();
}

CMenu* MenuFromHandle(HMENU hMenu) {
    qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    return menu != nullptr ? menu->wrapper() : nullptr;
}

bool AppendMenuSeparator(HMENU hMenu) {
    qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    if (menu == nullptr) return false;
    menu->appendSeparator();
    return true;
}

bool AppendMenuString(HMENU hMenu, UINT id, const char* text) {
    qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    if (menu == nullptr) return false;
    menu->appendString(id, text);
    return true;
}

int MenuItemCount(HMENU hMenu) {
    const qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    return menu != nullptr ? static_cast<int>(menu->items().size()) : -1;
}

bool MenuItem(HMENU hMenu, int pos, UINT* id, bool* separator, const char** text) {
    const qt::MenuObject* menu = qt::MenuObject::fromHandle(hMenu);
    if (menu == nullptr || pos < 0 || pos >= static_cast<int>(menu->items().size())) return false;
    const qt::MenuObject::Item& item = menu->items()[static_cast<std::size_t>(pos)];
    *id = item.id;
    *separator = item.separator;
    *text = item.text.c_str();
    return true;
}

HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, WindowSink* dialog,
                        bool modal) {
    WindowObject* ownerWindow = WindowObject::fromHandle(owner);
    WindowObject* window = DialogBuilder::build(dialogTemplate, ownerWindow, dialog);
    auto* widget = window->widgetAs<DialogWidget>();
    if (modal) widget->setWindowModality(Qt::ApplicationModal);
    const HWND hWnd = window->handle();
    const LRESULT focusFirst = window->send(WM_INITDIALOG, 0, 0);
    window = WindowObject::fromHandle(hWnd);
    if (window == nullptr) return nullptr;
    if (focusFirst != 0) FocusFirstTabStop(*window);
    // The owner may have gone during WM_INITDIALOG.
    DialogBuilder::place(*window, dialogTemplate, WindowObject::fromHandle(owner));
    if ((dialogTemplate.style & WS_VISIBLE) != 0 && !widget->endRequested()) widget->show();
    return hWnd;
}

void RunModal(HWND hWnd, bool showWhenIdle) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    if (window == nullptr || window->windowClass() != qt::WindowClass::Dialog) return;
    window->widgetAs<DialogWidget>()->runModal(showWhenIdle);
}

void EndModal(HWND hWnd) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    if (window == nullptr || window->windowClass() != qt::WindowClass::Dialog) return;
    window->widgetAs<DialogWidget>()->endModal();
}

int RunApplication(const char* programName, const char* appName, int (*body)()) {
    // The guard turns the toolkit's abort over a display it cannot use into one line and
    // status 1.
    qt::StartupGuard guard;
    if (const std::string missing = guard.missingDisplay(); !missing.empty()) {
        qt::StartupGuard::report(missing);
        return 1;
    }
    // The command line reaches nothing, not even the toolkit's own options.
    std::vector<char> name(programName, programName + std::char_traits<char>::length(programName));
    name.push_back('\0');
    int toolkitArgc = 1;
    char* toolkitArgv[] = {name.data(), nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    guard.started();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (appName != nullptr) QCoreApplication::setApplicationName(QString::fromUtf8(appName));
    // The Wayland app ID, by which the desktop finds the launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELTO_DESKTOP_FILE_NAME));
    return body();
}

void RunEventLoop() {
    QEventLoop loop;
    QEventLoop* outer = g_runLoop;
    g_runLoop = &loop;
    loop.exec();
    g_runLoop = outer;
}

void QuitEventLoop() {
    if (g_runLoop != nullptr) g_runLoop->exit();
}

HICON LoadIconResource(UINT nID) {
    return qt::LoadIconResource(nID);
}

HDC BeginWindowPaint(HWND hWnd, RECT* paintRect) {
    qt::PaintSession* session = hWnd != nullptr ? qt::CurrentPaintSession(hWnd) : nullptr;
    DeviceContext* recording = session != nullptr ? session->context : nullptr;
    if (recording == nullptr || recording->owner() != nullptr) return nullptr;
    const QRect r = session->boundingRect;
    *paintRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return recording->handle();
}

void EndWindowPaint(HDC hDC) {
    if (DeviceContext* dc = DeviceContext::fromHandle(hDC)) dc->setOwner(nullptr);
}

HDC CreateDiscardingDC() {
    return qt::CreateDiscardingDC(qt::ScreenLogicalDpi());
}

void ReleaseDiscardingDC(HDC hDC) {
    qt::ReleaseDiscardingDC(hDC);
}

void SetDCOwner(HDC hDC, CDC* owner) {
    if (DeviceContext* dc = DeviceContext::fromHandle(hDC)) dc->setOwner(owner);
}

CDC* DCFromHandle(HDC hDC) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? dc->wrapper() : nullptr;
}

int SetMapMode(HDC hDC, int mode) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? dc->setMapMode(mode) : 0;
}

POINT SetViewportOrg(HDC hDC, POINT origin) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? ToPoint(dc->setViewportOrigin({origin.x, origin.y})) : POINT{};
}

POINT MoveTo(HDC hDC, POINT to) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? ToPoint(dc->moveTo({to.x, to.y})) : POINT{};
}

bool LineTo(HDC hDC, POINT to) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    if (dc == nullptr) return false;
    dc->lineTo({to.x, to.y});
    return true;
}

HPEN SelectPen(HDC hDC, HPEN pen) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? dc->selectPen(pen) : nullptr;
}

bool DrawIcon(HDC hDC, POINT topLeft, HICON icon) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr && dc->drawIcon({topLeft.x, topLeft.y}, icon);
}

bool FillRect(HDC hDC, const RECT& rect, COLORREF color) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    if (dc == nullptr) return false;
    dc->fill(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
             QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    return true;
}

HDC CreateImageDC(CDC* owner, int width, int height, COLORREF background, double devicePixelRatio,
                  int logicalDpi) {
    return (new ImageContext(owner, width, height, background, devicePixelRatio, logicalDpi))
        ->handle();
}

void DeleteImageDC(HDC hDC) {
    delete ImageContext::fromHandle(hDC);
}

COLORREF ImagePixel(HDC hDC, int x, int y) {
    ImageContext* context = ImageContext::fromHandle(hDC);
    if (context == nullptr) return RGB(0, 0, 0);
    const QImage& image = context->drawn();
    if (!image.valid(x, y)) return RGB(0, 0, 0);
    const QRgb rgb = image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

bool SaveImagePng(HDC hDC, const char* path) {
    ImageContext* context = ImageContext::fromHandle(hDC);
    if (context == nullptr || path == nullptr || *path == '\0') return false;
    // QSaveFile writes a temporary file beside the target and renames it over the target
    // on commit; a failed write removes the temporary, so no partial file is left.
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!context->drawn().save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool EncodeImagePng(HDC hDC, std::string& bytes) {
    bytes.clear();
    ImageContext* context = ImageContext::fromHandle(hDC);
    if (context == nullptr) return false;
    const QImage& image = context->drawn();
    if (image.isNull()) return false;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return true;
}

const std::uint32_t* ImagePixelRow(HDC hDC, int y) {
    ImageContext* context = ImageContext::fromHandle(hDC);
    if (context == nullptr) return nullptr;
    // Format_RGB32 holds each pixel as one 32-bit 0xffRRGGBB word.
    static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
    return reinterpret_cast<const std::uint32_t*>(context->drawn().constScanLine(y));
}

int ImagePixelWidth(HDC hDC) {
    const ImageContext* context = ImageContext::fromHandle(hDC);
    return context != nullptr ? context->pixelSize().width() : 0;
}

int ImagePixelHeight(HDC hDC) {
    const ImageContext* context = ImageContext::fromHandle(hDC);
    return context != nullptr ? context->pixelSize().height() : 0;
}

HDC CreateRecordingDC(CDC* owner, int logicalDpi) {
    auto* recording = new RecordingContext(owner, logicalDpi);
    LiveRecordings().push_back(recording);
    return recording->dc.handle();
}

void DeleteRecordingDC(HDC hDC) {
    RecordingContext* recording = RecordingOf(hDC);
    if (recording == nullptr) return;
    auto& recordings = LiveRecordings();
    recordings.erase(std::remove(recordings.begin(), recordings.end(), recording),
                     recordings.end());
    delete recording;
}

const std::vector<DcRecord>& Records(HDC hDC) {
    static const std::vector<DcRecord> kNone;
    const RecordingDevice* device = RecordingDeviceOf(hDC);
    return device != nullptr ? device->records() : kNone;
}

void ClearRecords(HDC hDC) {
    if (RecordingDevice* device = RecordingDeviceOf(hDC)) device->clear();
}

DcRecord CurrentPen(HDC hDC) {
    const DeviceContext* dc = DeviceContext::fromHandle(hDC);
    return dc != nullptr ? RecordingDevice::penRecord(dc->pen()) : DcRecord{};
}

}  // namespace velto::toolkit
