// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// WindowWidget: a widget this port made for a window.
#pragma once

namespace velto::qt {

class WindowObject;

/// Mixed into the widgets the port creates, so that their events reach the window object behind
/// them and the window object learns when the widget goes.
class WindowWidget {
public:
    WindowWidget() = default;
    WindowWidget(const WindowWidget&) = delete;
    WindowWidget& operator=(const WindowWidget&) = delete;

    /// The window behind this widget, or null once it has been destroyed.
    WindowObject* windowObject() const { return m_object; }

protected:
    ~WindowWidget() = default;
    /// Called from the widget's destructor: the window behind it goes too.
    void releaseWindowObject();

private:
    friend class WindowObject;
    /// The window object is being released while the widget lives on (for now).
    virtual void windowReleased() {}

    WindowObject* m_object = nullptr;
};

}  // namespace velto::qt
