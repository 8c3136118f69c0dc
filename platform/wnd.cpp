// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/wnd.h"

#include <memory>

#include "platform/menu.h"
#include "platform/qt/toolkit.h"
#include "platform/win_api.h"

namespace toolkit = velto::toolkit;

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CWnd::~CWnd() {
    if (toolkit::AttachedSink(m_hWnd) != this) return;
    // Unbound first: what is left of this object must not receive the window's last messages.
    const HWND hWnd = m_hWnd;
    const bool owns = toolkit::AttachedOwnsWindow(hWnd);
    toolkit::Detach(hWnd);
    if (owns) toolkit::DestroyWindow(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!toolkit::IsWindow(hWnd)) return nullptr;
    // Every sink is a CWnd: the attached one, or the window's own wrapper.
    if (WindowSink* attached = toolkit::AttachedSink(hWnd)) return static_cast<CWnd*>(attached);
    if (WindowSink* wrapper = toolkit::Wrapper(hWnd)) return static_cast<CWnd*>(wrapper);
    auto wrapper = std::make_unique<CWnd>();
    CWnd* wnd = wrapper.get();
    toolkit::SetWrapper(hWnd, std::move(wrapper));
    return wnd;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    *lpRect = toolkit::ClientRect(m_hWnd);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL /*bErase*/) {
    // Every paint erases the region it repaints, so bErase is met whichever way it is given.
    toolkit::Invalidate(m_hWnd, lpRect);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                        void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
    if (lpfnTimer != nullptr) return 0;
    return toolkit::SetTimer(m_hWnd, nIDEvent, nElapse) ? nIDEvent : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return toolkit::KillTimer(m_hWnd, nIDEvent) ? TRUE : FALSE;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    CMenu* menu = toolkit::SystemMenu(m_hWnd, bRevert != FALSE);
    // Reverting hands back no menu.
    return bRevert ? nullptr : menu;
}

BOOL CWnd::IsIconic() const {
    return toolkit::IsIconic(m_hWnd) ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return toolkit::ShowWindow(m_hWnd, nCmdShow) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    return toolkit::IsEnabled(m_hWnd) ? TRUE : FALSE;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(toolkit::ChildById(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return toolkit::ControlId(m_hWnd);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (m_hWnd != nullptr || pParent == nullptr) return FALSE;
    const HWND child = toolkit::ChildById(pParent->m_hWnd, static_cast<int>(nID));
    if (child == nullptr || toolkit::AttachedSink(child) != nullptr) return FALSE;
    toolkit::Attach(child, this, false);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!toolkit::IsWindow(m_hWnd)) return FALSE;
    toolkit::DestroyWindow(m_hWnd);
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
    return toolkit::DefaultProc(m_hWnd, message, wParam, lParam);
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
