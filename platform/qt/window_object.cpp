// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/qt/window_object.h"

#include <QObject>
#include <algorithm>
#include <cstdint>

#include "platform/qt/common_window_proc.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/handle_table.h"
#include "platform/qt/system_menu.h"
#include "platform/qt/trackbar.h"
#include "platform/qt/window_link.h"
#include "platform/qt/window_surface.h"
#include "platform/qt/window_timers.h"

namespace velto::qt {

namespace {

// Entries do not own their windows: a window removes its own entry in release() just before
// deleting itself.
HandleTable<WindowObject, HWND, HandleKind::Window>& handleTable() {
    static HandleTable<WindowObject, HWND, HandleKind::Window> table;
    return table;
}

// Raised by send() for whichever window is addressed, so a running handler of one window also
// defers the deletion of other windows' widgets and timers.
int g_dispatchDepth = 0;

}  // namespace

void WindowLink::unlinkOnDestruction() {
    if (object_ != nullptr) object_->onWidgetDestroyed();
}

// Registration comes first, then the two-way bond with the widget, the place in the parent's list,
// and the parts that only some windows have: a system menu for a parentless WS_SYSMENU window, a
// surface for a dialog. The object must come from new, since release() ends with delete this.
WindowObject::WindowObject(QWidget* widget, WindowLink* link, WindowClass windowClass,
                           WindowObject* parent, int id, DWORD style, DWORD exStyle)
    : widget_(widget),
      link_(link),
      windowClass_(windowClass),
      parent_(parent),
      id_(id),
      style_(style),
      exStyle_(exStyle) {
    handle_ = handleTable().add(this);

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

// Defaulted here, where the includes make the types held by the unique_ptr members complete.
WindowObject::~WindowObject() = default;

WindowObject* WindowObject::fromHandle(HWND hWnd) {
    return handleTable().find(hWnd);
}

// Looks at direct children only; with duplicate identifiers the one created first wins, since the
// constructor appends.
WindowObject* WindowObject::findChild(int id) const {
    for (WindowObject* child : children_) {
        if (child->id_ == id) return child;
    }
    return nullptr;
}

LRESULT WindowObject::send(UINT message, WPARAM wParam, LPARAM lParam) {
    // The window may be destroyed by the handler: nothing of this is touched afterwards.
    ++g_dispatchDepth;
    const LRESULT result = m_procedure != nullptr ? m_procedure(handle_, message, wParam, lParam)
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
            return CommonWindowProc(*this, message, wParam, lParam);
    }
}

// The timer object is made on first use, so a window that never asks for a timer has none, and
// killTimer() then returns false.
bool WindowObject::setTimer(UINT_PTR id, UINT ms) {
    if (timers_ == nullptr) timers_ = std::make_unique<WindowTimers>(*this);
    return timers_->set(id, ms);
}

bool WindowObject::killTimer(UINT_PTR id) {
    return timers_ != nullptr && timers_->kill(id);
}

HICON WindowObject::setIcon(bool big, HICON icon) {
    HICON& slot = big ? bigIcon_ : smallIcon_;
    const HICON previous = slot;
    slot = icon;
    return previous;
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

MenuObject* WindowObject::systemMenu() const {
    return systemMenu_ != nullptr ? &systemMenu_->menu() : nullptr;
}

void WindowObject::resetSystemMenu() {
    if (systemMenu_ == nullptr) {
        systemMenu_ = std::make_unique<SystemMenu>();
    } else {
        systemMenu_->reset();
    }
}

// Nothing may follow the call: the chosen command can destroy this window before track() returns.
void WindowObject::trackSystemMenu(QPoint globalPos) {
    if (systemMenu_ != nullptr) systemMenu_->track(*this, globalPos);
}

// Only a child's widget is disabled; for a top-level window just the flag changes, and refusing
// input rests on the code that reads enabled().
void WindowObject::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (parent_ != nullptr && widget_ != nullptr) widget_->setEnabled(enabled);
}

void WindowObject::destroy() {
    if (destroying_) return;
    sendDestroy();
    QWidget* widget = widget_;
    release();
    // The messages sent by sendDestroy() and release() have returned by now, so dispatching() is
    // true only if destroy() was called from inside some procedure. Hiding first matters for
    // deleteLater(), which leaves the widget alive until the event loop gets to it.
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
    // The WM_DESTROY handler may have deleted the widget and with it this object; the test uses
    // the local handle and the address alone, without reading a member.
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

// Shared end of destroy() and onWidgetDestroyed(). Children go first, so their WM_NCDESTROY
// precedes the parent's; the caller must touch no member afterwards.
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
    // Killing the timers first matters when the object is left to deleteLater(): it was built on a
    // reference to this window and must not tick once the window is gone.
    if (timers_ != nullptr) {
        timers_->killAll();
        // The timers may be the receiver of the timer event being handled right now.
        if (dispatching()) {
            timers_.release()->deleteLater();
        } else {
            timers_.reset();
        }
    }
    // The framework's last message of the window: it lets go of its data.
    if (m_procedure != nullptr) send(WM_NCDESTROY, 0, 0);
    m_procedure = nullptr;
    m_data = nullptr;
    // Null when the parent's release() started this one; the parent then clears its whole list
    // itself.
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }

    handleTable().remove(handle_);
    delete this;
}

}  // namespace velto::qt
