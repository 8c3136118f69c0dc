// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CPen, and the pen-handle operations of the drawing API.
#pragma once

#include "platform/gdi_object.h"
#include "win_defs.h"

/// A pen: style, width in logical units, colour. Wide solid pens have round ends and joins.
class CPen : public CGdiObject {
public:
    CPen() = default;
    /// Creates a pen at once (see CreatePen).
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    /// Creates the pen's handle; FALSE if one is already held or the style is unknown.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    /// The pen handle, or null.
    operator HPEN() const {
        return static_cast<HPEN>(m_hObject);
    }  // NOLINT(google-explicit-constructor)
    /// The CPen that owns hPen, else one kept by the framework (for pens handed back by
    /// SelectObject); null for a handle that is no pen the framework made or the stock pen.
    static CPen* FromHandle(HPEN hPen);
};

// The framework's pen functions, which keep its table of pens, are named as Windows' (GDI's)
// are. They live in a namespace of their own, and a using-directive lets the program call them
// as ::CreatePen and CreatePen: where <windows.h> declares GDI's too, the two do not clash,
// ::CreatePen is GDI's and the framework's is velto::gdi::CreatePen.
namespace velto::gdi {

/// A new pen handle; null for an unknown style, a negative width or when the port can make
/// no more.
/// Width 0 means one device pixel.
HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
/// Deletes a pen handle; FALSE for null or unknown handles.
BOOL DeleteObject(HGDIOBJ hObject);

}  // namespace velto::gdi

using namespace velto::gdi;  // NOLINT(google-build-using-namespace)
