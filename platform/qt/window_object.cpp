#include "platform/qt/window_object.h"

#include <QObject>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>
#include <cstdint>

#include "platform/qt/device_context.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/menu_object.h"
#include "platform/qt/paint_hooks.h"
#include "platform/qt/trackbar.h"
#include "platform/qt/window_link.h"
#include "platform/qt/window_surface.h"

namespace velto::qt {

// Turns the toolkit's timer events into WM_TIMER for one window, whatever its widget.
class TimerSink : public QObject {
public:
    explicit TimerSink(WindowObject* window) : window_(window) {}

protected:
    void timerEvent(QTimerEvent* event) override { window_->onToolkitTimer(event->timerId()); }

private:
    WindowObject* window_;
};

namespace {

// Handles are slot numbers with a generation, so a stale handle is recognised in O(1)
// without a map lookup: the high bits hold the slot + 1, the low 16 bits the generation.
struct Slot {
    WindowObject* object = nullptr;
    std::uint16_t generation = 0;
};

std::vector<Slot>& handleTable() {
    static std::vector<Slot> table;
    return table;
}

std::vector<std::size_t>& freeSlots() {
    static std::vector<std::size_t> free;
    return free;
}

HWND makeHandle(std::size_t index, std::uint16_t generation) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(((index + 1) << 16) | generation));
}

int g_dispatchDepth = 0;
WindowObject::DestroyHook g_destroyHook = nullptr;

}  // namespace

void WindowLink::unlinkOnDestruction() {
    if (object_ != nullptr) object_->onWidgetDestroyed();
}

WindowObject::WindowObject(QWidget* widget, WindowLink* link, WindowClass windowClass,
                           WindowObject* parent, int id, DWORD style, DWORD exStyle)
    : widget_(widget),
      link_(link),
      windowClass_(windowClass),
      parent_(parent),
      id_(id),
      style_(style),
      exStyle_(exStyle) {
    auto& table = handleTable();
    std::size_t index;
    if (freeSlots().empty()) {
        index = table.size();
        table.push_back({});
    } else {
        index = freeSlots().back();
        freeSlots().pop_back();
    }
    table[index].object = this;
    handle_ = makeHandle(index, table[index].generation);

    if (link_ != nullptr) {
        link_->object_ = this;
    } else {
        widgetDestroyed_ = QObject::connect(widget_, &QObject::destroyed, [this] {
            widget_ = nullptr;
            onWidgetDestroyed();
        });
    }
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (parent_ == nullptr && (style_ & WS_SYSMENU) != 0) resetSystemMenu();
    if (windowClass_ == WindowClass::Dialog) surface_ = std::make_unique<WindowSurface>(*this);
}

WindowObject::~WindowObject() = default;

WindowObject* WindowObject::fromHandle(HWND hWnd) {
    const auto value = reinterpret_cast<std::uintptr_t>(hWnd);
    const std::size_t slot = value >> 16;
    const auto& table = handleTable();
    if (slot == 0 || slot > table.size()) return nullptr;
    const Slot& s = table[slot - 1];
    return s.object != nullptr && s.generation == (value & 0xFFFF) ? s.object : nullptr;
}

WindowObject* WindowObject::findChild(int id) const {
    for (WindowObject* child : children_) {
        if (child->id_ == id) return child;
    }
    return nullptr;
}

LRESULT WindowObject::send(UINT message, WPARAM wParam, LPARAM lParam) {
    // The window may be destroyed by the handler: nothing of this is touched afterwards.
    ++g_dispatchDepth;
    const LRESULT result = attached_ != nullptr
                               ? attached_->ReceiveMessage(message, wParam, lParam)
                               : defaultProc(message, wParam, lParam);
    --g_dispatchDepth;
    return result;
}

bool WindowObject::dispatching() {
    return g_dispatchDepth > 0;
}

LRESULT WindowObject::defaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (widget_ == nullptr) return 0;
    switch (windowClass_) {
        case WindowClass::Dialog:
            return widgetAs<DialogWidget>()->dialogProc(message, wParam, lParam);
        case WindowClass::Trackbar:
            return widgetAs<Trackbar>()->trackbarProc(message, wParam, lParam);
        default:
            return commonProc(message, wParam, lParam);
    }
}

LRESULT WindowObject::commonProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETICON: {
            HICON& slot = wParam == ICON_BIG ? bigIcon_ : smallIcon_;
            HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            if (widget_->isWindow())
                widget_->setWindowIcon(IconOf(bigIcon_ ? bigIcon_ : smallIcon_));
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_ICONERASEBKGND: {
            DeviceContext* dc = DeviceContext::fromHandle(reinterpret_cast<HDC>(wParam));
            if (dc == nullptr) return 0;
            dc->fill(QRect(0, 0, widget_->width(), widget_->height()), DialogBackground(handle_));
            return 1;
        }
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    return send(WM_CLOSE, 0, 0);
                case SC_MOVE:
                    // Only works while a mouse button is down on some platforms; harmless else.
                    if (QWindow* window = widget_->windowHandle()) window->startSystemMove();
                    return 0;
                case SC_MINIMIZE:
                    widget_->showMinimized();
                    return 0;
                case SC_RESTORE:
                    widget_->showNormal();
                    return 0;
                case SC_KEYMENU:
                    trackSystemMenu(widget_->mapToGlobal(QPoint(0, 0)));
                    return 0;
                default:
                    return 0;
            }
        case WM_CLOSE:
            destroy();
            return 0;
        default:
            // WM_PAINT: the toolkit's paint event has already validated the region.
            // WM_TIMER, WM_QUERYDRAGICON and the rest: nothing to do, result 0.
            return 0;
    }
}

void WindowObject::attach(WindowSink* sink, bool ownsWindow) {
    attached_ = sink;
    attachedOwnsWindow_ = ownsWindow;
    sink->BindWindow(handle_);
}

void WindowObject::detach() {
    if (attached_ != nullptr) attached_->BindWindow(nullptr);
    attached_ = nullptr;
    attachedOwnsWindow_ = false;
}

void WindowObject::setWrapper(std::unique_ptr<WindowSink> wrapper) {
    wrapper_ = std::move(wrapper);
    if (wrapper_ != nullptr) wrapper_->BindWindow(handle_);
}

bool WindowObject::setTimer(UINT_PTR id, UINT ms) {
    if (timerSink_ == nullptr) timerSink_ = std::make_unique<TimerSink>(this);
    const int toolkitId = timerSink_->startTimer(static_cast<int>(ms), Qt::PreciseTimer);
    if (toolkitId == 0) return false;
    for (Timer& timer : timers_) {
        if (timer.id == id) {
            timerSink_->killTimer(timer.toolkitId);
            timer.toolkitId = toolkitId;
            return true;
        }
    }
    timers_.push_back({id, toolkitId});
    return true;
}

bool WindowObject::killTimer(UINT_PTR id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->id == id) {
            timerSink_->killTimer(it->toolkitId);
            timers_.erase(it);
            return true;
        }
    }
    return false;
}

void WindowObject::onToolkitTimer(int toolkitTimerId) {
    for (const Timer& timer : timers_) {
        if (timer.toolkitId == toolkitTimerId) {
            const HWND self = handle_;
            send(WM_TIMER, timer.id, 0);
            // What the tick invalidated is painted as soon as its message has returned,
            // without another pass through the event loop.
            if (WindowObject* window = fromHandle(self); window && window->surface_) {
                window->surface_->validate();
            }
            return;
        }
    }
}

void WindowObject::invalidate(const QRect* rect) {
    if (widget_ == nullptr) return;
    const QRect area = rect != nullptr ? *rect : widget_->rect();
    if (surface_ != nullptr) {
        surface_->invalidate(area);
    } else {
        widget_->update(area);
    }
}

void WindowObject::resetSystemMenu() {
    if (systemMenu_ == nullptr) systemMenu_ = std::make_unique<MenuObject>();
    systemMenu_->fillSystemDefaults();
}

void WindowObject::trackSystemMenu(QPoint globalPos) {
    if (systemMenu_ == nullptr || widget_ == nullptr) return;
    const HWND self = handle_;
    const UINT command = systemMenu_->popup(widget_, globalPos);
    // The menu's loop may have let the window be destroyed.
    if (WindowObject* window = fromHandle(self); window && command != 0) {
        window->send(WM_SYSCOMMAND, command, 0);
    }
}

void WindowObject::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (parent_ != nullptr && widget_ != nullptr) widget_->setEnabled(enabled);
}

void WindowObject::destroy() {
    if (destroying_) return;
    sendDestroy();
    QWidget* widget = widget_;
    release();
    if (widget != nullptr) {
        widget->hide();
        // A widget whose event handler is still on the stack must outlive it.
        if (dispatching()) {
            widget->deleteLater();
        } else {
            delete widget;
        }
    }
}

void WindowObject::sendDestroy() {
    destroying_ = true;
    const HWND self = handle_;
    send(WM_DESTROY, 0, 0);
    if (fromHandle(self) != this) return;
    std::vector<HWND> children;
    children.reserve(children_.size());
    for (WindowObject* child : children_) children.push_back(child->handle_);
    for (HWND child : children) {
        if (WindowObject* window = fromHandle(child); window && !window->destroying_) {
            window->sendDestroy();
        }
    }
}

void WindowObject::onWidgetDestroyed() {
    widget_ = nullptr;
    if (link_ != nullptr) link_->object_ = nullptr;
    link_ = nullptr;
    release();
}

void WindowObject::release() {
    destroying_ = true;
    for (WindowObject* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();

    QObject::disconnect(widgetDestroyed_);
    if (link_ != nullptr) {
        link_->object_ = nullptr;
        link_->windowReleased();
    }
    if (timerSink_ != nullptr) {
        for (const Timer& timer : timers_) timerSink_->killTimer(timer.toolkitId);
        timers_.clear();
        // The sink may be the receiver of the timer event being handled right now.
        if (dispatching()) {
            timerSink_.release()->deleteLater();
        } else {
            timerSink_.reset();
        }
    }
    if (g_destroyHook != nullptr && attached_ != nullptr) g_destroyHook(attached_);
    detach();
    if (wrapper_ != nullptr) wrapper_->BindWindow(nullptr);
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }

    auto& table = handleTable();
    const std::size_t index = (reinterpret_cast<std::uintptr_t>(handle_) >> 16) - 1;
    table[index].object = nullptr;
    ++table[index].generation;
    freeSlots().push_back(index);
    delete this;
}

void WindowObject::setDestroyHook(DestroyHook hook) {
    g_destroyHook = hook;
}

}  // namespace velto::qt
