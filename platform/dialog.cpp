// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/dialog.h"

#include <string_view>

#include "platform/data_exchange.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "toolkit.h"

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
    return toolkit::GetTopLevel(owner->GetSafeHwnd());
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
    const bool ownerWasEnabled = toolkit::IsWindowEnabled(owner);
    if (ownerWasEnabled) toolkit::EnableWindow(owner, false);

    m_nModalResult = -1;
    m_inModalLoop = true;
    const HWND hWnd = CreateWindowFor(*tmpl, owner, true);
    if (hWnd != nullptr) toolkit::RunModalLoop(hWnd, (tmpl->style & WS_VISIBLE) == 0);
    m_inModalLoop = false;

    // The owner may have gone while the box ran. It takes input again before the box is
    // hidden, as Windows' dialog manager does it: hiding the active window activates the
    // next enabled one, which would be another program's while the owner is disabled.
    const bool ownerLives = toolkit::IsWindow(owner);
    if (ownerLives && ownerWasEnabled) toolkit::EnableWindow(owner, true);
    if (hWnd != nullptr) toolkit::ShowWindow(m_hWnd, SW_HIDE);
    if (ownerLives) toolkit::SetActiveWindow(owner);
    DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) return FALSE;
    const HWND owner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    return CreateWindowFor(*tmpl, owner, false) != nullptr ? TRUE : FALSE;
}

HWND CDialog::CreateWindowFor(const DialogTemplate& dialogTemplate, HWND owner, bool modal) {
    // The window's SS_ICON statics show icons the toolkit has loaded.
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        if ((item.style & 0x1F) == SS_ICON && item.iconId != 0 &&
            std::string_view(item.className) == kStaticClass) {
            toolkit::LoadIcon(item.iconId, AfxFindIcon(item.iconId));
        }
    }
    m_bOwnsWindow = true;
    return toolkit::CreateDialogWindow(dialogTemplate, owner, modal, &CWnd::FrameworkWindowProc,
                                       this);
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_inModalLoop) {
        toolkit::EndModalLoop(m_hWnd);
    } else {
        toolkit::ShowWindow(m_hWnd, SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    const toolkit::Rect r =
        toolkit::MapDialogRect(m_hWnd, {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom});
    *lpRect = RECT{r.left, r.top, r.right, r.bottom};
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
    if (message == WM_HELP) {
        // Help goes to the main window, whose table chain ends in the application's.
        CWinApp* app = AfxGetApp();
        const HWND main =
            app != nullptr && app->m_pMainWnd != nullptr ? app->m_pMainWnd->m_hWnd : nullptr;
        const HWND target = toolkit::IsWindow(main) ? main : m_hWnd;
        toolkit::SendMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0), 0);
        return TRUE;
    }
    // The window's class procedure is the dialog procedure.
    return CWnd::DefWindowProc(message, wParam, lParam);
}
