// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Windows code of the program beside the framework, on the test port: a Unicode unit (as the
// Win32 port is) that includes <windows.h> before the framework's headers calls the framework
// by its own names and Windows by Windows', and each reaches what it names.
#include <windows.h>
// <commctrl.h> needs <windows.h> before it.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/pen.h"
#include "platform/win_api.h"
#include "tests/platform/test_resources.h"
#include "tests/support/probes.h"

namespace {

// A dialog that answers a tip's request for its text, as the program's dialog does.
class CTipDlg : public CDialog {
public:
    CTipDlg() : CDialog(kTestDialogId) {}
    const NMHDR* seen = nullptr;

protected:
    void OnTip(NMHDR* pNMHDR, LRESULT* pResult) {
        seen = pNMHDR;
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        std::strcpy(info->szText, "42 deg");
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CTipDlg, CDialog)
ON_NOTIFY(TTN_GETDISPINFOA, kVerticalSliderId, &CTipDlg::OnTip)
END_MESSAGE_MAP()
// clang-format on

TEST(FrameworkBesideWindows, ATipsRequestInWindowsOwnStructureReachesTheDialogsTable) {
    CTipDlg dlg;
    ASSERT_TRUE(dlg.Create(kTestDialogId));
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = dlg.GetDlgItem(kVerticalSliderId)->GetSafeHwnd();
    info.hdr.idFrom = kVerticalSliderId;
    info.hdr.code = TTN_GETDISPINFOA;
    std::strcpy(info.szText, "42");
    // The framework's SendMessage: <winuser.h>'s macro of that name is gone after its headers.
    ::SendMessage(dlg.GetSafeHwnd(), WM_NOTIFY, kVerticalSliderId, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(dlg.seen, &info.hdr);
    EXPECT_STREQ(info.szText, "42 deg");
    dlg.DestroyWindow();
}

TEST(FrameworkBesideWindows, TheFrameworksMenuAndStringNamesAreItsOwn) {
    CTipDlg dlg;
    ASSERT_TRUE(dlg.Create(kTestDialogId));
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, 0x0010, "&About..."));
    CString text;
    EXPECT_EQ(menu->GetMenuString(0x0010, text, MF_BYCOMMAND), 9);
    EXPECT_STREQ(text, "&About...");
    CString missing;
    EXPECT_FALSE(missing.LoadString(kMissingDialogId));
    dlg.DestroyWindow();
}

TEST(FrameworkBesideWindows, FrameworkAndGdiPensAreApart) {
    const int before = LivePenCount();
    const HPEN framework = velto::gdi::CreatePen(PS_SOLID, 7, RGB(0, 0, 0));
    const HPEN gdi = ::CreatePen(PS_SOLID, 7, RGB(0, 0, 0));
    ASSERT_NE(framework, nullptr);
    ASSERT_NE(gdi, nullptr);
    EXPECT_EQ(LivePenCount(), before + 1) << "GDI's pen is none of the test port's";
    int width = -1;
    EXPECT_TRUE(PenInfo(framework, nullptr, &width, nullptr));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(GetObjectType(gdi), static_cast<DWORD>(OBJ_PEN));
    EXPECT_TRUE(::DeleteObject(gdi));
    EXPECT_TRUE(velto::gdi::DeleteObject(framework));
    EXPECT_EQ(LivePenCount(), before);
}

}  // namespace
