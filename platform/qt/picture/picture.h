// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Picture: what a picture's device context (an image's, a document's) draws into.
#pragma once

#include "gdi/device_context.h"
#include "paint/display_list.h"
#include "paint/display_list_device.h"
#include "win_types.h"

namespace velto::qt {

/// A device context of its own, which maps and strokes as a window's does, into a display
/// list that the picture replays when it is read. The picture lives from the toolkit's
/// CreateImageContext or CreateDocumentContext to its DeleteDC.
class Picture {
public:
    explicit Picture(int logicalDpi);
    virtual ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    /// The context's handle.
    HDC handle() const { return m_dc.handle(); }
    /// The live picture of a context's handle, or null (also for a window's context).
    static Picture* fromHandle(HDC hDC);

protected:
    /// What was drawn and not yet replayed.
    DisplayList m_pending;
    /// The lines of text drawn, laid out as measured.
    TextCells m_cells;

private:
    DisplayListDevice m_device;
    DeviceContext m_dc;
};

}  // namespace velto::qt
