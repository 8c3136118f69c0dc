// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/wnd.h"

#include <memory>
#include <vector>

#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/win_api.h"
#include "platform/win_app.h"
#include "toolkit.h"

namespace toolkit = velto::toolkit;

namespace {

// The CWnds made for windows that have none of their own (CWnd::FromHandle); never destroyed,
// since windows may go during static destruction.
std::vector<std::unique_ptr<CWnd>>& Temporaries() {
    static auto* const temporaries = new std::vector<std::unique_ptr<CWnd>>();
    return *temporaries;
}

// Forgets the temporary CWnds of windows that are gone.
void PruneTemporaries() {
    auto& temporaries = Temporaries();
    // Erasing deletes the CWnd, so a pointer that FromHandle gave for a window without its own
    // object must not be kept beyond that window's life.
    std::erase_if(temporaries,
                  [](const std::unique_ptr<CWnd>& wnd) { return !toolkit::IsWindow(wnd->m_hWnd); });
}

// The window's last message: its CWnd lets go of it; the application forgets its main window.
void WindowGone(HWND hWnd, CWnd* wnd) {
    if (wnd != nullptr) {
        // Only the main window's end stops the event loop, and with it CWinApp::Run; other windows
        // are just unbound below.
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == wnd) {
            app->m_pMainWnd = nullptr;
            toolkit::QuitEventLoop();
        }
        // The link is cut on both sides, so the object's destructor later finds a null handle and
        // does not destroy the window again.
        toolkit::SetWindowData(hWnd, nullptr);
        if (wnd->m_hWnd == hWnd) wnd->m_hWnd = nullptr;
    }
    PruneTemporaries();
}

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CWnd::~CWnd() {
    // Acts only if the window's data points back to this object. A temporary from FromHandle holds
    // a handle but is never stored there, so deleting one leaves the window alone.
    if (m_hWnd == nullptr || toolkit::GetWindowData(m_hWnd) != this) return;
    // Unbound first: what is left of this object must not receive the window's last messages.
    const HWND hWnd = m_hWnd;
    toolkit::SetWindowData(hWnd, nullptr);
    m_hWnd = nullptr;
    // A window that is not owned lives on; with its data cleared, FrameworkWindowProc gives its
    // messages to the default procedure.
    if (m_bOwnsWindow) toolkit::DestroyWindow(hWnd);
}

LRESULT CWnd::FrameworkWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* wnd = static_cast<CWnd*>(toolkit::GetWindowData(hWnd));
    // Tested before the null check below, so that temporaries are pruned even when the window has
    // no CWnd bound to it.
    if (message == WM_NCDESTROY) {
        WindowGone(hWnd, wnd);
        return 0;
    }
    if (wnd == nullptr) return toolkit::CallDefaultProcedure(hWnd, message, wParam, lParam);
    // A window made for this object (a dialog) is bound at its first message.
    if (wnd->m_hWnd == nullptr) wnd->m_hWnd = hWnd;
    return wnd->WindowProc(message, wParam, lParam);
}

// Prefers the object bound to the window, then a temporary made earlier, and creates one only when
// both are missing. The caller never owns the result.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!toolkit::IsWindow(hWnd)) return nullptr;
    if (auto* wnd = static_cast<CWnd*>(toolkit::GetWindowData(hWnd))) return wnd;
    auto& temporaries = Temporaries();
    for (const auto& wnd : temporaries) {
        if (wnd->m_hWnd == hWnd) return wnd.get();
    }
    PruneTemporaries();
    auto wnd = std::make_unique<CWnd>();
    // Only the handle is set, not the window's data: messages still bypass the temporary, and
    // SubclassDlgItem can still bind a real object to the window.
    wnd->m_hWnd = hWnd;
    temporaries.push_back(std::move(wnd));
    // Growth of the vector moves the unique_ptrs, not the CWnds, so pointers returned earlier stay
    // valid.
    return temporaries.back().get();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The leading :: picks the free function; without it the member would call itself.
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    const toolkit::Rect client = toolkit::GetClientRect(m_hWnd);
    *lpRect = RECT{client.left, client.top, client.right, client.bottom};
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    const toolkit::Rect window = toolkit::GetWindowRect(m_hWnd);
    *lpRect = RECT{window.left, window.top, window.right, window.bottom};
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    // Each corner is converted on its own. With the client area's origin at screen (100, 50), the
    // rectangle 110, 60, 130, 90 becomes 10, 10, 30, 40.
    const toolkit::Point topLeft = toolkit::ScreenToClient(m_hWnd, {lpRect->left, lpRect->top});
    const toolkit::Point bottomRight =
        toolkit::ScreenToClient(m_hWnd, {lpRect->right, lpRect->bottom});
    *lpRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    if (lpRect == nullptr) {
        toolkit::InvalidateRect(m_hWnd, nullptr, bErase != FALSE);
        return;
    }
    const toolkit::Rect rect{static_cast<int>(lpRect->left), static_cast<int>(lpRect->top),
                             static_cast<int>(lpRect->right), static_cast<int>(lpRect->bottom)};
    toolkit::InvalidateRect(m_hWnd, &rect, bErase != FALSE);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                        void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
    // Timers with a callback are refused and nothing is started.
    if (lpfnTimer != nullptr) return 0;
    // Success is reported as the id itself, so callers need a nonzero id to tell it from failure.
    return toolkit::SetTimer(m_hWnd, nIDEvent, nElapse) ? nIDEvent : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return toolkit::KillTimer(m_hWnd, nIDEvent) ? TRUE : FALSE;
}

BOOL CWnd::CopyPictureToClipboard(CDC& image, CDC* pDocument) const {
    return toolkit::CopyPictureToClipboard(m_hWnd, image.GetSafeHdc(),
                                           pDocument != nullptr ? pDocument->GetSafeHdc() : nullptr)
               ? TRUE
               : FALSE;
}

void CWnd::SetAccessibleDescription(const char* lpszDescription) {
    toolkit::SetAccessibleDescription(m_hWnd, lpszDescription != nullptr ? lpszDescription : "");
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    // Reverting hands back no menu.
    return CMenu::FromHandle(toolkit::GetSystemMenu(m_hWnd, bRevert != FALSE));
}

BOOL CWnd::IsIconic() const {
    return toolkit::IsIconic(m_hWnd) ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return toolkit::ShowWindow(m_hWnd, nCmdShow) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    return toolkit::IsWindowEnabled(m_hWnd) ? TRUE : FALSE;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(toolkit::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return toolkit::GetDlgCtrlID(m_hWnd);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    // Both sides must be free: this object has no window yet, and the control has no object.
    // Otherwise nothing is changed.
    if (m_hWnd != nullptr || pParent == nullptr) return FALSE;
    const HWND child = toolkit::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    if (child == nullptr || toolkit::GetWindowData(child) != nullptr) return FALSE;
    // Bound before the procedure is replaced, so the first message that reaches
    // FrameworkWindowProc already finds this object.
    toolkit::SetWindowData(child, this);
    m_hWnd = child;
    toolkit::SubclassWindow(child, &CWnd::FrameworkWindowProc);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!toolkit::IsWindow(m_hWnd)) return FALSE;
    toolkit::DestroyWindow(m_hWnd);
    return TRUE;
}

// Commands go through OnCommand, notifications are looked up by code and control id, and other
// messages by number alone. Whatever finds no handler falls to DefWindowProc.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Default() works on the message being handled; a nested send has its own.
    const CurrentMessage outer = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        // A handled command leaves the result at 0.
        if (!OnCommand(wParam, lParam)) result = DefWindowProc(message, wParam, lParam);
    } else if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        const MessageEntry* entry =
            header != nullptr
                ? FindMessageEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom))
                : nullptr;
        result = entry != nullptr ? entry->thunk(*this, wParam, lParam)
                                  : DefWindowProc(message, wParam, lParam);
    } else if (const MessageEntry* entry = FindMessageEntry(message, 0, 0)) {
        result = entry->thunk(*this, wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }
    // If a WM_TIMER handler sends this window a WM_COMMAND, Default() must mean WM_TIMER again
    // afterwards. The object has to outlive its handler, as this writes to it.
    m_current = outer;
    return result;
}

LRESULT CWnd::Default() {
    // Passes on the parameters as they arrived, so changes a handler makes to its own arguments
    // have no effect here.
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return toolkit::CallDefaultProcedure(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    // The low word is the command id, the high word the notification code: 0x00010064 gives id 100
    // and code 1. The result tells WindowProc whether default handling is still needed.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

// The argument is ignored because Default() replays the stored message; an override that calls
// this with another nID still gets the original command.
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
    // The default procedure returns the cursor handle as an integer result, hence the cast.
    return reinterpret_cast<HCURSOR>(Default());
}
