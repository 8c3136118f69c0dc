// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "window/window_object.h"

#include <QApplication>
#include <QObject>
#include <QPalette>
#include <algorithm>
#include <cstdint>

#include "controls/dialog_widget.h"
#include "controls/trackbar.h"
#include "handle_table.h"
#include "paint/window_surface.h"
#include "window/common_window_proc.h"
#include "window/system_menu.h"
#include "window/window_timers.h"
#include "window/window_widget.h"

namespace velto::qt {

namespace {

// The table behind fromHandle(): the constructor adds each window and release() takes it out after
// WM_NCDESTROY, so a handle kept across a callback can be looked up again to learn whether its
// window still exists.
HandleTable<WindowObject, HWND, HandleKind::Window>& handleTable() {
    static HandleTable<WindowObject, HWND, HandleKind::Window> table;
    return table;
}

// Depth of nested send() calls over all windows, not one. A WM_TIMER handler that sends WM_CLOSE
// to another window makes it 2, and it is back at 0 only when the outermost procedure has
// returned.
int g_dispatchDepth = 0;

}  // namespace

// After destroy() the pointer is already null, because release() clears it before the widget is
// deleted; the window is thus released once, whichever of the two goes first.
void WindowWidget::releaseWindowObject() {
    if (m_object != nullptr) m_object->onWidgetDestroyed();
}

WindowObject::WindowObject(QWidget* widget, WindowWidget* windowWidget, WindowClass windowClass,
                           WindowObject* parent, int id, DWORD style, DWORD exStyle)
    : m_widget(widget),
      m_windowWidget(windowWidget),
      m_windowClass(windowClass),
      m_parent(parent),
      m_id(id),
      m_style(style),
      m_exStyle(exStyle) {
    m_handle = handleTable().add(this);

    if (m_windowWidget != nullptr) {
        m_windowWidget->m_object = this;
    } else {
        // A widget without the mix-in reports its end through the destroyed signal. QObject's
        // destructor emits it when the derived widget parts are already gone, so the pointer is
        // cleared before anything else can use it.
        m_widgetDestroyed = QObject::connect(m_widget, &QObject::destroyed, [this] {
            m_widget = nullptr;
            onWidgetDestroyed();
        });
    }
    if (m_parent != nullptr) m_parent->m_children.push_back(this);
    if (m_parent == nullptr && (m_style & WS_SYSMENU) != 0) resetSystemMenu();
    if (m_windowClass == WindowClass::Dialog) m_surface = std::make_unique<WindowSurface>(*this);
}

WindowObject::~WindowObject() = default;

WindowObject* WindowObject::fromHandle(HWND hWnd) {
    return handleTable().find(hWnd);
}

WindowObject* WindowObject::findChild(int id) const {
    for (WindowObject* child : m_children) {
        if (child->m_id == id) return child;
    }
    return nullptr;
}

LRESULT WindowObject::send(UINT message, WPARAM wParam, LPARAM lParam) {
    // The window may be destroyed by the handler: nothing of this is touched afterwards.
    ++g_dispatchDepth;
    const LRESULT result = m_procedure != nullptr ? m_procedure(m_handle, message, wParam, lParam)
                                                  : defaultProc(message, wParam, lParam);
    --g_dispatchDepth;
    return result;
}

bool WindowObject::dispatching() {
    return g_dispatchDepth > 0;
}

// The casts rely on the constructor having been given a widget that matches its windowClass. Once
// the widget is gone, the result is 0 whatever the message.
LRESULT WindowObject::defaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_widget == nullptr) return 0;
    switch (m_windowClass) {
        case WindowClass::Dialog:
            return widgetAs<DialogWidget>()->dialogProc(message, wParam, lParam);
        case WindowClass::Trackbar:
            return widgetAs<Trackbar>()->trackbarProc(message, wParam, lParam);
        default:
            return CommonWindowProc(*this, message, wParam, lParam);
    }
}

bool WindowObject::setTimer(UINT_PTR id, UINT ms) {
    if (m_timers == nullptr) m_timers = std::make_unique<WindowTimers>(*this);
    return m_timers->set(id, ms);
}

bool WindowObject::killTimer(UINT_PTR id) {
    return m_timers != nullptr && m_timers->kill(id);
}

HICON WindowObject::setIcon(bool big, HICON icon) {
    HICON& slot = big ? m_bigIcon : m_smallIcon;
    const HICON previous = slot;
    slot = icon;
    return previous;
}

void WindowObject::invalidate(const QRect* rect) {
    if (m_widget == nullptr) return;
    const QRect area = rect != nullptr ? *rect : m_widget->rect();
    if (m_surface != nullptr) {
        m_surface->invalidate(area);
    } else {
        m_widget->update(area);
    }
}

MenuObject* WindowObject::systemMenu() const {
    return m_systemMenu != nullptr ? &m_systemMenu->menu() : nullptr;
}

// An existing menu is refilled in place, so its MenuObject and handle stay valid for code that
// holds them.
void WindowObject::resetSystemMenu() {
    if (m_systemMenu == nullptr) {
        m_systemMenu = std::make_unique<SystemMenu>();
    } else {
        m_systemMenu->reset();
    }
}

void WindowObject::trackSystemMenu(QPoint globalPos) {
    if (m_systemMenu != nullptr) m_systemMenu->track(*this, globalPos);
}

void WindowObject::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_parent != nullptr && m_widget != nullptr) m_widget->setEnabled(enabled);
}

// Works in two passes: sendDestroy() delivers WM_DESTROY to the parent before its children, then
// release() sends WM_NCDESTROY to the children before the parent and deletes the objects. A second
// call from within a handler returns at the flag.
void WindowObject::destroy() {
    if (m_destroying) return;
    sendDestroy();
    QWidget* widget = m_widget;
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
    m_destroying = true;
    const HWND self = m_handle;
    send(WM_DESTROY, 0, 0);
    if (fromHandle(self) != this) return;
    // Handles rather than pointers are kept, as a child's handler may destroy its siblings. With
    // children A and B, if A's handler destroys B, the lookup of B gives null and B is skipped.
    std::vector<HWND> children;
    children.reserve(m_children.size());
    for (WindowObject* child : m_children) children.push_back(child->m_handle);
    for (HWND child : children) {
        if (WindowObject* window = fromHandle(child); window && !window->m_destroying) {
            window->sendDestroy();
        }
    }
}

// Clearing both pointers first keeps release() from calling windowReleased() on a widget in the
// middle of its destructor, and makes defaultProc() return 0 for messages sent from here on.
void WindowObject::onWidgetDestroyed() {
    m_widget = nullptr;
    if (m_windowWidget != nullptr) m_windowWidget->m_object = nullptr;
    m_windowWidget = nullptr;
    release();
}

void WindowObject::release() {
    m_destroying = true;
    // Clearing the child's parent stops it from erasing itself from the vector this loop is
    // walking.
    for (WindowObject* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();

    // The lambda captured this; left connected, deleting the widget in destroy() would call into a
    // deleted object.
    QObject::disconnect(m_widgetDestroyed);
    if (m_windowWidget != nullptr) {
        m_windowWidget->m_object = nullptr;
        m_windowWidget->windowReleased();
    }
    if (m_timers != nullptr) {
        m_timers->killAll();
        // The timers may be the receiver of the timer event being handled right now.
        if (dispatching()) {
            m_timers.release()->deleteLater();
        } else {
            m_timers.reset();
        }
    }
    // The framework's last message of the window: it lets go of its data.
    if (m_procedure != nullptr) send(WM_NCDESTROY, 0, 0);
    m_procedure = nullptr;
    m_data = nullptr;
    if (m_parent != nullptr) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }

    // The handle is removed only after WM_NCDESTROY, so the procedure can still resolve it during
    // that message.
    handleTable().remove(m_handle);
    delete this;
}

QWidget* WidgetOf(HWND hWnd) {
    const WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->widget() : nullptr;
}

QColor DialogBackground(HWND hWnd) {
    const QWidget* widget = WidgetOf(hWnd);
    const QPalette palette = widget != nullptr ? widget->palette() : QApplication::palette();
    return palette.color(QPalette::Window);
}

}  // namespace velto::qt
