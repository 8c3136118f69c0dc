// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "dpi_functions.h"

namespace velto::win32 {

namespace {

template <typename Function>
Function User32Function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 != nullptr
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

// The window property that holds a window's DPI since it moved to another screen's: a property
// goes with its window, and needs no table of the port's that a picture program would link.
constexpr wchar_t kLaidOutAt[] = L"VeltoLaidOutAtDpi";

}  // namespace

UINT DpiFunctions::LaidOutAt(HWND hWnd) {
    const HWND root = hWnd != nullptr ? GetAncestor(hWnd, GA_ROOT) : nullptr;
    const auto dpi = root != nullptr ? reinterpret_cast<UINT_PTR>(GetPropW(root, kLaidOutAt)) : 0;
    return dpi != 0 ? static_cast<UINT>(dpi) : ForWindow(hWnd);
}

void DpiFunctions::SetLaidOutAt(HWND hWnd, UINT dpi) {
    SetPropW(hWnd, kLaidOutAt, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
}

void DpiFunctions::ForgetLaidOutAt(HWND hWnd) {
    RemovePropW(hWnd, kLaidOutAt);
}

UINT DpiFunctions::ForWindow(HWND hWnd) {
    using ForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto forWindow = User32Function<ForWindowFunction>("GetDpiForWindow");
    if (forWindow != nullptr && hWnd != nullptr) {
        if (const UINT dpi = forWindow(hWnd)) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

int DpiFunctions::SystemMetric(int index, UINT dpi) {
    using ForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto forDpi = User32Function<ForDpiFunction>("GetSystemMetricsForDpi");
    return forDpi != nullptr ? forDpi(index, dpi) : GetSystemMetrics(index);
}

}  // namespace velto::win32
