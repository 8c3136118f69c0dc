// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Device contexts that draw nothing: the paint context of WM_PAINT sent by hand.
#include "platform/qt/device_context.h"
#include "platform/qt/display_list_device.h"
#include "platform/qt/paint_hooks.h"

namespace velto::qt {

namespace {

DisplayListDevice& NowhereDevice() {
    static DisplayListDevice device(nullptr);
    return device;
}

}  // namespace

HDC CreateDiscardingDC(int logicalDpi) {
    // Only WM_PAINT sent by hand comes here, never a window's own paint: a rare allocation.
    return (new DeviceContext(NowhereDevice(), logicalDpi))->handle();
}

void ReleaseDiscardingDC(HDC hDC) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    if (dc != nullptr && &dc->device() == &NowhereDevice()) delete dc;
}

}  // namespace velto::qt
