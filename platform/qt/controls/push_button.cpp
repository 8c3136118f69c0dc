// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "controls/push_button.h"

#include "window/window_object.h"

namespace velto::qt {

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Enter on a focused push button presses it, as in Windows' dialogs.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        WindowObject* window = windowObject();
        if (window == nullptr || window->parent() == nullptr) return;
        window->parent()->send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(window->id()), BN_CLICKED),
                               reinterpret_cast<LPARAM>(window->handle()));
    });
}

PushButton::~PushButton() {
    releaseWindowObject();
}

}  // namespace velto::qt
