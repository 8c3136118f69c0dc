#include "platform/dialog.h"

#include <QWidget>

#include "platform/data_exchange.h"
#include "platform/qt/dialog_builder.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/window_object.h"
#include "platform/resources.h"
#include "platform/win_app.h"

using velto::qt::DialogBuilder;
using velto::qt::DialogWidget;
using velto::qt::WindowObject;

// What creating a dialog's window involves, shared by the modal and the modeless run.
struct DialogAccess {
    // The window of tmpl for dialog, initialised (WM_INITDIALOG, focus) and placed, shown
    // when the template says WS_VISIBLE; null when the window went during initialisation.
    static WindowObject* createWindow(CDialog& dialog, const DialogTemplate& tmpl,
                                      WindowObject* owner, bool modal) {
        WindowObject* window = DialogBuilder::build(tmpl, owner, &dialog);
        auto* widget = window->widgetAs<DialogWidget>();
        if (modal) widget->setWindowModality(Qt::ApplicationModal);
        const HWND hWnd = window->handle();
        const LRESULT focusFirst = dialog.SendMessage(WM_INITDIALOG, 0, 0);
        window = WindowObject::fromHandle(hWnd);
        if (window == nullptr) return nullptr;
        if (focusFirst != 0) focusFirstTabStop(*window);
        DialogBuilder::place(*window, tmpl, owner);
        if ((tmpl.style & WS_VISIBLE) != 0 && !widget->endRequested()) widget->show();
        return window;
    }

    static void focusFirstTabStop(const WindowObject& window) {
        for (const WindowObject* child : window.children()) {
            QWidget* widget = child->widget();
            if ((child->style() & WS_TABSTOP) != 0 && !widget->isHidden() && widget->isEnabled() &&
                widget->focusPolicy() != Qt::NoFocus) {
                widget->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    // The owner of a modal run: the parent, else the application's main window, if that
    // has a window and is not this dialog.
    static WindowObject* modalOwner(CDialog& dialog) {
        CWnd* owner = dialog.m_pParentWnd;
        if (owner == nullptr) {
            CWinApp* app = AfxGetApp();
            owner = app != nullptr ? app->m_pMainWnd : nullptr;
        }
        if (owner == nullptr || owner == &dialog) return nullptr;
        WindowObject* window = WindowObject::fromHandle(owner->GetSafeHwnd());
        while (window != nullptr && window->parent() != nullptr) window = window->parent();
        return window;
    }
};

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

    WindowObject* owner = DialogAccess::modalOwner(*this);
    const HWND ownerHandle = owner != nullptr ? owner->handle() : nullptr;
    const bool ownerWasEnabled = owner != nullptr && owner->enabled();
    if (ownerWasEnabled) owner->setEnabled(false);

    m_nModalResult = -1;
    m_inModalLoop = true;
    if (WindowObject* window = DialogAccess::createWindow(*this, *tmpl, owner, true)) {
        auto* widget = window->widgetAs<DialogWidget>();
        widget->runModal((tmpl->style & WS_VISIBLE) == 0);
        if (WindowObject* still = WindowObject::fromHandle(m_hWnd)) still->widget()->hide();
    }
    m_inModalLoop = false;

    // The owner may have gone while the box ran.
    if (WindowObject* ownerNow = WindowObject::fromHandle(ownerHandle)) {
        if (ownerWasEnabled) ownerNow->setEnabled(true);
        ownerNow->widget()->activateWindow();
    }
    DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) return FALSE;
    WindowObject* owner =
        pParentWnd != nullptr ? WindowObject::fromHandle(pParentWnd->GetSafeHwnd()) : nullptr;
    return DialogAccess::createWindow(*this, *tmpl, owner, false) != nullptr ? TRUE : FALSE;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    WindowObject* window = WindowObject::fromHandle(m_hWnd);
    if (window == nullptr) return;
    if (m_inModalLoop) {
        window->widgetAs<DialogWidget>()->endModal();
    } else {
        window->widget()->hide();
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
    // The window's class procedure is the dialog procedure (DialogWidget::dialogProc).
    return CWnd::DefWindowProc(message, wParam, lParam);
}
