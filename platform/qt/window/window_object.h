// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// WindowObject: what a window handle stands for on this platform.
#pragma once

#include <QMetaObject>
#include <QWidget>
#include <memory>
#include <vector>

#include "toolkit.h"
#include "win_defs.h"

namespace velto::qt {

class MenuObject;
class SystemMenu;
class WindowWidget;
class WindowSurface;
class WindowTimers;

/// The predefined window class a window was created with; picks its built-in procedure.
enum class WindowClass { Dialog, PushButton, GroupBox, Static, Trackbar, Other };

/// The object behind one window handle: its widget, the framework's procedure and data for it,
/// its timers, its children in creation order and its system menu. Messages sent to the handle
/// go to the framework's procedure when it has one, else straight to the class's built-in
/// procedure.
class WindowObject {
public:
    /// Registers widget as a new window; parent is null for a top-level window. windowWidget is
    /// the same widget when the port made it (null for another widget).
    WindowObject(QWidget* widget, WindowWidget* windowWidget, WindowClass windowClass,
                 WindowObject* parent, int id, DWORD style, DWORD exStyle);
    ~WindowObject();
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    /// The live window behind a handle, or null for null, stale or foreign handles.
    static WindowObject* fromHandle(HWND hWnd);
    HWND handle() const { return m_handle; }

    QWidget* widget() const { return m_widget; }
    WindowClass windowClass() const { return m_windowClass; }
    WindowObject* parent() const { return m_parent; }
    const std::vector<WindowObject*>& children() const { return m_children; }
    int id() const { return m_id; }
    DWORD style() const { return m_style; }
    DWORD exStyle() const { return m_exStyle; }

    /// The first child with control identifier id, or null.
    WindowObject* findChild(int id) const;
    /// The window's widget, cast to the type its class creates.
    template <typename T>
    T* widgetAs() const {
        return static_cast<T*>(m_widget);
    }

    /// Sends a message: the framework's window procedure, else the built-in one.
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam);
    /// The class's built-in procedure: what default processing does with a message.
    LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// True while any window procedure runs (a widget must not be deleted under it).
    static bool dispatching();

    /// The framework's procedure for this window (null: none), and its data.
    void setProcedure(toolkit::WindowProcedure procedure) { m_procedure = procedure; }
    void* data() const { return m_data; }
    void setData(void* data) { m_data = data; }

    /// Starts or restarts timer id with a period of ms milliseconds.
    bool setTimer(UINT_PTR id, UINT ms);
    bool killTimer(UINT_PTR id);

    /// What a dialog shows, kept from its last WM_PAINT; null for the other classes, which
    /// the toolkit paints itself.
    WindowSurface* surface() const { return m_surface.get(); }
    /// Marks a client rectangle (device pixels; null: all of it) for repainting.
    void invalidate(const QRect* rect);

    /// The system menu (WS_SYSMENU windows only), or null.
    MenuObject* systemMenu() const;
    /// Puts the system menu back to its default items.
    void resetSystemMenu();
    /// Shows the system menu as a popup at globalPos and sends the chosen WM_SYSCOMMAND.
    void trackSystemMenu(QPoint globalPos);

    /// Input enabled; a top-level window keeps its look and just refuses input.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    /// Icons set by WM_SETICON.
    HICON icon(bool big) const { return big ? m_bigIcon : m_smallIcon; }
    /// Sets the big or the small icon; returns the one it replaces.
    HICON setIcon(bool big, HICON icon);

    /// Sends WM_DESTROY to this window and its children, stops their timers, sends each
    /// WM_NCDESTROY and deletes the widgets. The object is deleted: the handle goes stale.
    void destroy();

    /// The widget went first (deleted by its parent or at exit): release the window with no
    /// message but WM_NCDESTROY.
    void onWidgetDestroyed();

private:
    void sendDestroy();
    void release();

    HWND m_handle = nullptr;
    QWidget* m_widget;
    WindowWidget* m_windowWidget;
    QMetaObject::Connection m_widgetDestroyed;
    WindowClass m_windowClass;
    WindowObject* m_parent;
    std::vector<WindowObject*> m_children;
    int m_id;
    DWORD m_style;
    DWORD m_exStyle;
    toolkit::WindowProcedure m_procedure = nullptr;
    void* m_data = nullptr;
    std::unique_ptr<WindowTimers> m_timers;
    std::unique_ptr<SystemMenu> m_systemMenu;
    std::unique_ptr<WindowSurface> m_surface;
    bool m_enabled = true;
    bool m_destroying = false;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
};

/// The widget of a window handle, or null.
QWidget* WidgetOf(HWND hWnd);
/// The background colour a dialog is erased to.
QColor DialogBackground(HWND hWnd);

}  // namespace velto::qt
