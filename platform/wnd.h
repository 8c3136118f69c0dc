// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CWnd: a window, its messages and the operations the program calls on it.
#pragma once

#include "platform/cmd_target.h"
#include "platform/rect.h"

class CDC;
class CMenu;

/// A window: wraps a window handle and routes its messages through the message table.
/// A CWnd attached to a window (by creation or by DDX_Control) receives every message sent
/// to that window; what its table does not handle goes to the window's default processing.
class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    /// The window handle, or null when no window is attached.
    HWND m_hWnd = nullptr;

    /// The attached window's handle, or null.
    HWND GetSafeHwnd() const { return m_hWnd; }
    /// The CWnd attached to hWnd; a temporary one, owned by the platform, if none is.
    static CWnd* FromHandle(HWND hWnd);

    /// Sends a message to this window and returns the handler's result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// The client area in device pixels; left and top are 0.
    void GetClientRect(LPRECT lpRect) const;
    /// The window's rectangle in screen coordinates (device pixels).
    void GetWindowRect(LPRECT lpRect) const;
    /// A rectangle in screen coordinates (device pixels) into this window's client coordinates.
    void ScreenToClient(LPRECT lpRect) const;
    /// Marks a client rectangle (null: all of it) for repainting, erased first if bErase.
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    /// Starts (or restarts) timer nIDEvent: WM_TIMER every nElapse ms until the window dies.
    /// Only a null callback is supported. Returns nIDEvent, or 0 without a window.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                      void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    /// Stops timer nIDEvent.
    BOOL KillTimer(UINT_PTR nIDEvent);
    /// Puts a picture on the clipboard for this window's program: image (an image DC) as an
    /// opaque bitmap and, beside it, pDocument (an SVG DC, may be null) as the platform's vector
    /// picture (SVG; an enhanced metafile on Windows); FALSE if the clipboard could not be had.
    BOOL CopyPictureToClipboard(CDC& image, CDC* pDocument) const;
    /// Sets the description a screen reader reads for the window (UTF-8; empty: none).
    void SetAccessibleDescription(const char* lpszDescription);
    /// The window's system menu, or null if it has none; bRevert resets it first.
    CMenu* GetSystemMenu(BOOL bRevert) const;
    /// True while the window is minimized.
    BOOL IsIconic() const;
    /// Shows, hides, minimizes or restores the window (SW_ values).
    BOOL ShowWindow(int nCmdShow);
    /// True when the window takes input.
    BOOL IsWindowEnabled() const;
    /// The child control with identifier nID, or null.
    CWnd* GetDlgItem(int nID) const;
    /// The window's control identifier (children) or 0.
    int GetDlgCtrlID() const;
    /// Binds this object to the child nID of pParent, which must not have a CWnd of its own.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    /// Destroys the window and its children; the object stays.
    virtual BOOL DestroyWindow();

    /// The window procedure: the message table, else default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    /// Default processing of the message now being handled, with its own parameters.
    LRESULT Default();
    /// The window's default processing of any message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// Routes WM_COMMAND: the table, then whatever the class chains to.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    /// Base handlers: each hands its message to default processing.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    HCURSOR OnQueryDragIcon();

    /// The procedure of every window the framework handles: the message to the window's CWnd,
    /// default processing for a window that has none.
    static LRESULT FrameworkWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    /// Set by whatever created the window: this object destroys it when it goes.
    bool m_bOwnsWindow = false;

    DECLARE_MESSAGE_MAP()

private:
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CurrentMessage m_current{WM_NULL, 0, 0};
};
