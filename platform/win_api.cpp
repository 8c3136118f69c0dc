#include "platform/win_api.h"

#include "platform/qt/window_object.h"

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    velto::qt::WindowObject* window = velto::qt::WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->send(message, wParam, lParam) : 0;
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        default:
            return 0;
    }
}
