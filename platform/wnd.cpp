#include "platform/wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "platform/menu.h"
#include "platform/qt/menu_object.h"
#include "platform/qt/window_object.h"
#include "platform/win_api.h"

using velto::qt::WindowObject;

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CWnd::~CWnd() {
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr || window->attached() != this) return;
    // Unbound first: what is left of this object must not receive the window's last messages.
    const bool owns = window->attachedOwnsWindow();
    window->detach();
    if (owns) window->destroy();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr ? window->wrapper() : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    const WindowObject* window = WindowObject::fromHandle(m_hWnd);
    const QWidget* widget = window != nullptr ? window->widget() : nullptr;
    *lpRect = widget != nullptr ? RECT{0, 0, widget->width(), widget->height()} : RECT{};
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL /*bErase*/) {
    // Every paint erases the region it repaints (WindowSurface::paint), so bErase is met
    // whichever way it is given.
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr) return;
    if (lpRect == nullptr) {
        window->invalidate(nullptr);
    } else {
        const QRect rect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                         lpRect->bottom - lpRect->top);
        window->invalidate(&rect);
    }
}

void CWnd::UpdateWindow() {
    const WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr || window->widget() == nullptr) return;
    QCoreApplication::sendPostedEvents(window->widget()->window(), QEvent::UpdateRequest);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                        void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr || lpfnTimer != nullptr) return 0;
    return window->setTimer(nIDEvent, nElapse) ? nIDEvent : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    return window != nullptr && window->killTimer(nIDEvent) ? TRUE : FALSE;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr || window->systemMenu() == nullptr) return nullptr;
    if (bRevert) {
        window->resetSystemMenu();
        return nullptr;
    }
    return window->systemMenu()->wrapper();
}

BOOL CWnd::IsIconic() const {
    const WindowObject* window = WindowObject::fromHandle(m_hWnd);
    return window != nullptr && window->widget() != nullptr && window->widget()->isMinimized();
}

BOOL CWnd::IsWindowVisible() const {
    const WindowObject* window = WindowObject::fromHandle(m_hWnd);
    return window != nullptr && window->widget() != nullptr && window->widget()->isVisible();
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr || window->widget() == nullptr) return FALSE;
    QWidget* widget = window->widget();
    const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    switch (nCmdShow) {
        case SW_HIDE:
            widget->hide();
            break;
        case SW_MINIMIZE:
            widget->showMinimized();
            break;
        case SW_RESTORE:
            widget->showNormal();
            break;
        default:
            widget->show();
            break;
    }
    return wasVisible;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr) return FALSE;
    const BOOL wasDisabled = window->enabled() ? FALSE : TRUE;
    window->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    const WindowObject* window = WindowObject::fromHandle(m_hWnd);
    return window != nullptr && window->enabled() ? TRUE : FALSE;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    const WindowObject* window = WindowObject::fromHandle(m_hWnd);
    WindowObject* child = window != nullptr ? window->findChild(nID) : nullptr;
    return child != nullptr ? child->wrapper() : nullptr;
}

int CWnd::GetDlgCtrlID() const {
    const WindowObject* window = WindowObject::fromHandle(m_hWnd);
    return window != nullptr && window->parent() != nullptr ? window->id() : 0;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (m_hWnd != nullptr || pParent == nullptr) return FALSE;
    const WindowObject* parent = WindowObject::fromHandle(pParent->m_hWnd);
    WindowObject* child = parent != nullptr ? parent->findChild(static_cast<int>(nID)) : nullptr;
    if (child == nullptr || child->attached() != nullptr) return FALSE;
    child->attach(this, false);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr) return FALSE;
    window->destroy();
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Default() works on the message being handled; a nested send has its own.
    const CurrentMessage outer = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) result = DefWindowProc(message, wParam, lParam);
    } else if (const MessageEntry* entry = FindMessageEntry(message, 0, 0)) {
        result = entry->thunk(*this, wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }
    m_current = outer;
    return result;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    return window != nullptr ? window->defaultProc(message, wParam, lParam) : 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

void CWnd::OnSysCommand(UINT /*nID*/, LPARAM /*lParam*/) {
    Default();
}

void CWnd::OnPaint() {
    Default();
}

void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) {
    Default();
}

HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}
