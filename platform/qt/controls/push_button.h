// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// PushButton: the "Button" control with a push-button style.
#pragma once

#include <QPushButton>

#include "window/window_widget.h"

namespace velto::qt {

/// A push button; a click sends WM_COMMAND (its id, BN_CLICKED) to the parent window with
/// the button's handle.
class PushButton : public QPushButton, public WindowWidget {
public:
    PushButton(const QString& text, QWidget* parent);
    ~PushButton() override;
};

}  // namespace velto::qt
