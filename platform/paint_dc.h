// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CPaintDC: painting a window in response to WM_PAINT.
#pragma once

#include "platform/dc.h"
#include "toolkit.h"

class CWnd;

/// Begins painting a window (its invalid region erased first when it was invalidated with
/// erase; what reaches the screen clipped to that region) and ends it when destroyed. The
/// drawing is recorded and shown once the paint message returns. Without a window the context
/// is the toolkit's that shows nowhere.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    /// The rectangle being repainted, in device pixels.
    CRect m_rcPaint;

private:
    HWND m_hWnd = nullptr;
    velto::toolkit::PaintStruct m_ps;
};
