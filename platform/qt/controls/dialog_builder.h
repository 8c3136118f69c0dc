// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DialogBuilder: a dialog template turned into a window with its controls.
#pragma once

#include <QFont>
#include <QRect>

#include "resource_types.h"
#include "toolkit.h"

namespace velto::qt {

class WindowObject;

/// Builds the window of a dialog template: the dialog and its controls in template order
/// (also the tab order), placed in pixels converted from dialog units by the template
/// font's metrics on this machine.
class DialogBuilder {
public:
    /// Dialog base units in pixels: the template font's average character width and height.
    struct Units {
        int baseX;
        int baseY;
        /// A rectangle in dialog units, in pixels: x × baseX / 4, y × baseY / 8.
        QRect toPixels(int x, int y, int cx, int cy) const;
    };

    /// The font a template asks for, mapped onto the fonts this machine has: the family
    /// askedFamily names, else the default sans.
    static QFont templateFont(const DialogTemplate& dialogTemplate);
    /// The family a template's font stands for here ("MS Sans Serif": DejaVu Sans).
    static QString askedFamily(const DialogTemplate& dialogTemplate);
    /// True when font, as the machine resolves it, is the family the template asks for
    /// (always for a template without a font of its own).
    static bool obtained(const QFont& font, const DialogTemplate& dialogTemplate);
    /// The base units of a font.
    static Units unitsOf(const QFont& font);

    /// Creates the hidden window for dialogTemplate with the framework's procedure and data,
    /// owned by owner (null: none), not yet initialised or placed.
    static WindowObject* build(const DialogTemplate& dialogTemplate, WindowObject* owner,
                               toolkit::WindowProcedure procedure, void* data);
    /// Centres or positions a built dialog as its template says, relative to owner.
    static void place(WindowObject& window, const DialogTemplate& dialogTemplate,
                      WindowObject* owner);
};

}  // namespace velto::qt
