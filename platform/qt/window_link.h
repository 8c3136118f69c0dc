// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// WindowLink: the widget side of the bond between a widget and its window object.
#pragma once

namespace velto::qt {

class WindowObject;

/// Mixed into the widgets the platform creates, so that events reach the window behind
/// them and the window learns when the widget goes.
class WindowLink {
public:
    WindowLink() = default;
    WindowLink(const WindowLink&) = delete;
    WindowLink& operator=(const WindowLink&) = delete;

    /// The window behind this widget, or null once it has been destroyed.
    WindowObject* windowObject() const { return object_; }

protected:
    ~WindowLink() = default;
    /// Called from the widget's destructor: the window behind it goes too.
    void unlinkOnDestruction();

private:
    friend class WindowObject;
    /// The window object is being released while the widget lives on (for now).
    virtual void windowReleased() {}

    WindowObject* object_ = nullptr;
};

}  // namespace velto::qt
