// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CDialog: a dialog window built from a dialog template, run modally or modeless.
#pragma once

#include "platform/wnd.h"

class CDataExchange;
struct DialogTemplate;

/// A dialog built from template nIDTemplate. IDOK reaches OnOK and IDCANCEL OnCancel; the
/// window's close (SC_CLOSE, WM_CLOSE) arrives as IDCANCEL.
class CDialog : public CWnd {
public:
    /// A dialog for template nIDTemplate; pParentWnd owns it (null: the main window).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    /// Creates the window, runs a nested modal loop until EndDialog, destroys the window
    /// (and its timers), and returns the EndDialog result; -1 if the template is missing.
    virtual INT_PTR DoModal();
    /// Creates the dialog modeless and shows it when its template says WS_VISIBLE.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    /// Ends the modal run (or hides a modeless dialog) with nResult.
    void EndDialog(int nResult);
    /// Called once the controls exist; TRUE puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    /// A rectangle in this dialog's units into its client pixels, as its controls were placed
    /// from the template.
    void MapDialogRect(LPRECT lpRect) const;
    /// Runs DoDataExchange; bSaveAndValidate TRUE reads controls into members.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    /// Routes a command to this dialog's table chain, then to the application's.
    BOOL OnCmdMsg(UINT nID, int nCode) override;

protected:
    /// Binds members to controls; the base does nothing.
    virtual void DoDataExchange(CDataExchange* pDX);
    /// Saves the data (UpdateData(TRUE)) and ends the dialog with IDOK.
    virtual void OnOK();
    /// Ends the dialog with IDCANCEL.
    virtual void OnCancel();

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    // The window of a template, made for this object.
    HWND CreateWindowFor(const DialogTemplate& dialogTemplate, HWND owner, bool modal);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    INT_PTR m_nModalResult = -1;
    bool m_inModalLoop = false;
};
