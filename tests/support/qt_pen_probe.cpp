// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The pen probes on the Qt port: its pen pool.
#include "platform/qt/gdi/pen_pool.h"
#include "tests/support/probes.h"

int LivePenCount() {
    return velto::qt::PenPool::instance().liveCount();
}

bool PenInfo(HPEN pen, int* style, int* width, COLORREF* color) {
    const velto::qt::PenObject* object = velto::qt::PenPool::instance().find(pen);
    if (object == nullptr) return false;
    if (style != nullptr) *style = object->style;
    if (width != nullptr) *width = object->width;
    if (color != nullptr) *color = object->color;
    return true;
}
