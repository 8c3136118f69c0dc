// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/dialog.h"

#include "platform/data_exchange.h"
#include "platform/qt/toolkit.h"
#include "platform/resources.h"
#include "platform/win_app.h"

namespace toolkit = velto::toolkit;

namespace {

// The owner of a modal run: the parent, else the application's main window, if that has a
// window and is not this dialog; always a top-level window.
HWND ModalOwner(CDialog& dialog, CWnd* parent) {
    CWnd* owner = parent;
    if (owner == nullptr) {
        CWinApp* app = AfxGetApp();
        owner = app != nullptr ? app->m_pMainWnd : nullptr;
    }
    if (owner == nullptr || owner == &dialog) return nullptr;
    return toolkit::TopLevel(owner->GetSafeHwnd());
}

}  // namespace

// WM_INITDIALOG to the virtual OnInitDialog; its result decides where the focus goes.
#define ON_WM_INITDIALOG()                                                  \
    {WM_INITDIALOG, 0, 0, 0, [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT { \
         return static_cast<ThisClass&>(t).OnInitDialog();                  \
     }},

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_WM_INITDIALOG()
END_MESSAGE_MAP()
// clang-format on

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
    const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) return -1;

    const HWND owner = ModalOwner(*this, m_pParentWnd);
    const bool ownerWasEnabled = toolkit::IsEnabled(owner);
    if (ownerWasEnabled) toolkit::SetEnabled(owner, false);

    m_nModalResult = -1;
    m_inModalLoop = true;
    if (const HWND hWnd = toolkit::CreateDialogWindow(*tmpl, owner, this, true)) {
        toolkit::RunModal(hWnd, (tmpl->style & WS_VISIBLE) == 0);
        toolkit::ShowWindow(m_hWnd, SW_HIDE);
    }
    m_inModalLoop = false;

    // The owner may have gone while the box ran.
    if (toolkit::IsWindow(owner)) {
        if (ownerWasEnabled) toolkit::SetEnabled(owner, true);
        toolkit::Activate(owner);
    }
    DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) return FALSE;
    const HWND owner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    return toolkit::CreateDialogWindow(*tmpl, owner, this, false) != nullptr ? TRUE : FALSE;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_inModalLoop) {
        toolkit::EndModal(m_hWnd);
    } else {
        toolkit::ShowWindow(m_hWnd, SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode) {
    if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
    // Commands no window handles reach the application's table.
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->OnCmdMsg(nID, nCode) : FALSE;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The window's class procedure is the dialog procedure.
    return CWnd::DefWindowProc(message, wParam, lParam);
}
