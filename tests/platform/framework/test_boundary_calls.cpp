// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// What the framework asks of a port, as the test port records it: a window's paint, a modal
// run, the last message of a window, help, the system menu, and handle values that come back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/paint_dc.h"
#include "platform/pen.h"
#include "tests/platform/port/test_port.h"
#include "tests/platform/test_app_object.h"
#include "tests/platform/test_resources.h"

namespace {

namespace testport = velto::testport;
using Calls = std::vector<std::string>;

// Expected calls are spelled with the number the port gives a handle, looked up at run time, so no
// test depends on which numbers earlier tests used up.
std::string N(const void* handle) {
    return std::to_string(testport::NumberOf(handle));
}

// The calls recorded since the last ClearCalls, without default processing.
Calls Recorded() {
    Calls calls;
    for (const std::string& call : testport::Calls()) {
        // rfind with position 0 can match only at the very start, so this is a prefix test: a call
        // that merely contains the words further along is kept.
        if (call.rfind("CallDefaultProcedure ", 0) != 0) calls.push_back(call);
    }
    return calls;
}

::testing::AssertionResult SameCalls(const Calls& actual, const Calls& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "calls differ (got | expected):\n";
    // Runs to the longer list, with "-" for the side that has run out. Got {A, B} against expected
    // {A} prints "A | A" unmarked, then "B | -" marked with "!". Lines are paired by position, so
    // one missing call marks the later ones too wherever neighbours differ.
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::string got = i < actual.size() ? actual[i] : "-";
        const std::string want = i < expected.size() ? expected[i] : "-";
        failure << (got == want ? "   " : " ! ") << got << " | " << want << '\n';
    }
    return failure;
}

// A dialog whose drawing each test supplies through onPaint, so one message map serves every paint
// case.
class CPaintingDlg : public CDialog {
public:
    explicit CPaintingDlg(UINT nIDTemplate = kTestDialogId, CWnd* pParent = nullptr)
        : CDialog(nIDTemplate, pParent) {}
    std::function<void(CPaintDC&)> onPaint;
    int initialised = 0;

protected:
    BOOL OnInitDialog() override {
        // Counted before the base class runs; the tests expect exactly 1 after either Create or
        // DoModal.
        ++initialised;
        return CDialog::OnInitDialog();
    }
    void OnPaint() {
        // Built even when onPaint is empty, because the context's lifetime is what yields
        // BeginPaint and EndPaint. It outlives the call to onPaint, so objects local to the
        // drawing are deleted before EndPaint.
        CPaintDC dc(this);
        if (onPaint) onPaint(dc);
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CPaintingDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()
// clang-format on

TEST(BoundaryCalls, AWindowsPaintIsBeginPaintItsDrawingAndEndPaint) {
    CPaintingDlg dlg;
    ASSERT_TRUE(dlg.Create(kTestDialogId));
    EXPECT_EQ(dlg.initialised, 1);
    const std::string w = N(dlg.GetSafeHwnd());
    CRect painted;
    // Captures painted by reference and runs later, inside PaintInvalid, so painted has to stay in
    // scope until then.
    dlg.onPaint = [&painted](CPaintDC& dc) {
        painted = dc.m_rcPaint;
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetViewportOrg(0, 100);
        CPen pen(PS_SOLID, 7, RGB(0, 0, 0));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(1, 2);
        dc.LineTo(3, 4);
        // The stock pen goes back before the local pen is destroyed, which puts its SelectObject
        // ahead of DeleteObject in the record.
        dc.SelectObject(old);
    };
    testport::ClearCalls();
    const CRect area(10, 20, 30, 40);
    dlg.InvalidateRect(&area, TRUE);
    ASSERT_TRUE(testport::PaintInvalid(dlg.GetSafeHwnd()));
    // The first number of a drawing call is the context, so "MoveToEx 1 1 2" is context 1 moving
    // to (1, 2). In "CreatePen 1 0 7" the 1 is the pen's own number, followed by style and width.
    EXPECT_TRUE(SameCalls(
        Recorded(), {"InvalidateRect " + w + " 10 20 30 40 erase", "BeginPaint " + w + " dc 1",
                     "SetMapMode 1 2", "SetViewportOrgEx 1 0 100", "CreatePen 1 0 7 0x0000",
                     "SelectObject 1 pen 1", "MoveToEx 1 1 2", "LineTo 1 3 4",
                     "SelectObject 1 pen stock", "DeleteObject pen 1", "EndPaint " + w + " dc 1"}));
    EXPECT_EQ(painted, area);

    // WM_PAINT sent by hand: the port's context that shows nowhere, begun and ended the same.
    dlg.onPaint = nullptr;
    testport::ClearCalls();
    dlg.SendMessage(WM_PAINT);
    EXPECT_TRUE(
        SameCalls(Recorded(), {"BeginPaint " + w + " dc 1 nowhere", "EndPaint " + w + " dc 1"}));
    dlg.DestroyWindow();
}

// Without a window, a paint context is the port's that shows nowhere, drawn as any other: the
// framework keeps no drawing of its own.
TEST(BoundaryCalls, WithoutAWindowAPaintContextIsThePortsThatShowsNowhere) {
    testport::ClearCalls();
    {
        // The inner block ends the context before the calls are compared; otherwise EndPaint would
        // not be recorded yet.
        CPaintDC dc(nullptr);
        EXPECT_NE(dc.GetSafeHdc(), nullptr);
        // SetMapMode returns the previous mode, so this also shows that a new context starts in
        // MM_TEXT.
        EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
        EXPECT_TRUE(dc.LineTo(5, 5));
    }
    EXPECT_TRUE(SameCalls(Recorded(), {"BeginPaint null dc 1 nowhere", "SetMapMode 1 2",
                                       "LineTo 1 5 5", "EndPaint null dc 1"}));
}

// Handed to the loop hook through a void pointer, since the hook's lambda captures nothing; it
// must outlive DoModal.
struct EndContext {
    CDialog* dialog;
    int result;
};

// The owner is enabled again before the box is destroyed. In Win32 the reverse order would leave
// the owner unable to take activation when the box goes.
TEST(BoundaryCalls, AModalRunDisablesItsOwnerLoopsAndDestroysItsWindow) {
    CPaintingDlg owner;
    ASSERT_TRUE(owner.Create(kTestDialogId));
    const std::string o = N(owner.GetSafeHwnd());
    CPaintingDlg box(kTestBoxId, &owner);
    EndContext end{&box, 42};
    // Set before DoModal, which does not return until something ends its loop.
    testport::WhenLooping(
        [](void* context) {
            auto* e = static_cast<EndContext*>(context);
            e->dialog->EndDialog(e->result);
        },
        &end);
    testport::ClearCalls();
    EXPECT_EQ(box.DoModal(), 42);
    EXPECT_EQ(box.initialised, 1);
    Calls calls = Recorded();
    // The box's handle is whatever the port gave it: read it from the loop's call.
    ASSERT_GE(calls.size(), 4u);
    // Entry 3 is the RunModalLoop call, and the text after its last space is the number:
    // "RunModalLoop 7" gives "7". The size check above keeps the index in range.
    const std::string boxNumber = calls[3].substr(calls[3].rfind(' ') + 1);
    // The box's icon static shows an icon the framework has loaded first.
    EXPECT_TRUE(SameCalls(calls, {"EnableWindow " + o + " off", "LoadIcon 9201",
                                  "CreateDialogWindow 9002 owner " + o + " modal",
                                  "RunModalLoop " + boxNumber, "EndModalLoop " + boxNumber,
                                  "ShowWindow " + boxNumber + " 0", "EnableWindow " + o + " on",
                                  "SetActiveWindow " + o, "DestroyWindow " + boxNumber}));
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST(BoundaryCalls, TheLastMessageOfTheMainWindowClearsItAndEndsTheEventLoop) {
    CPaintingDlg dlg;
    ASSERT_TRUE(dlg.Create(kTestDialogId));
    theTestApp.m_pMainWnd = &dlg;
    testport::ClearCalls();
    const HWND hWnd = dlg.GetSafeHwnd();
    velto::toolkit::DestroyWindow(hWnd);  // as the window system would, behind the object's back
    EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(SameCalls(Recorded(), {"DestroyWindow " + N(hWnd), "QuitEventLoop"}));
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
}

TEST(BoundaryCalls, HelpFromABoxGoesToTheMainWindowAndOnToTheApplication) {
    CPaintingDlg main;
    ASSERT_TRUE(main.Create(kTestDialogId));
    CPaintingDlg box(kTestBoxId);
    ASSERT_TRUE(box.Create(kTestBoxId));
    theTestApp.m_pMainWnd = &main;
    // The application object is shared between tests, so the count is compared with its value
    // here, not with zero.
    const int before = theTestApp.m_nHelpRequests;
    box.SendMessage(WM_HELP);
    EXPECT_EQ(theTestApp.m_nHelpRequests, before + 1);
    // Cleared while the main window still exists, which also keeps the shared application from
    // pointing at a local dialog after the test.
    theTestApp.m_pMainWnd = nullptr;
    box.SendMessage(WM_HELP);  // no main window: the box's own chain, which also ends there
    EXPECT_EQ(theTestApp.m_nHelpRequests, before + 2);
    box.DestroyWindow();
    main.DestroyWindow();
}

TEST(BoundaryCalls, SystemMenuItemsAreAppendedAndReadBackThroughThePort) {
    CPaintingDlg dlg;
    ASSERT_TRUE(dlg.Create(kTestDialogId));
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CMenu::FromHandle(menu->m_hMenu), menu);
    const std::string m = N(menu->m_hMenu);
    testport::ClearCalls();
    EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, 0x0010, "&About..."));
    // A refused flag returns FALSE before reaching the port, so only two AppendMenu calls are
    // expected.
    EXPECT_FALSE(menu->AppendMenu(0x0010 /* MF_POPUP */, 0, "no"));
    EXPECT_TRUE(SameCalls(
        Recorded(), {"AppendMenu " + m + " 0x0800 0", "AppendMenu " + m + " 0x0000 16 &About..."}));
    CString text;
    // The length counts the ampersand and the three dots: 1 + 5 + 3 = 9.
    EXPECT_EQ(menu->GetMenuString(0x0010, text, MF_BYCOMMAND), 9);
    EXPECT_STREQ(text, "&About...");
    // Second from the end is the separator, appended just before the About item; its ID is 0.
    EXPECT_EQ(menu->GetMenuItemID(menu->GetMenuItemCount() - 2), 0u);
    // TRUE reverts the menu and returns null, taking both appended items away.
    EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(menu->GetMenuItemCount(), 2) << "the defaults again";
    dlg.DestroyWindow();
}

TEST(BoundaryCalls, HandleValuesThatComeBackNameTheNewObject) {
    // Declared outside the block so that the value survives the dialog that owned it.
    HWND first = nullptr;
    {
        CPaintingDlg dlg;
        ASSERT_TRUE(dlg.Create(kTestDialogId));
        first = dlg.GetSafeHwnd();
        ASSERT_NE(dlg.GetDlgItem(IDOK), nullptr);  // a temporary CWnd for the button
        dlg.DestroyWindow();
    }
    CPaintingDlg again;
    ASSERT_TRUE(again.Create(kTestDialogId));
    ASSERT_EQ(again.GetSafeHwnd(), first) << "the test port reuses the value, as Win32 may";
    // A map entry left over from the first dialog would give the wrong object here.
    EXPECT_EQ(CWnd::FromHandle(first), &again);
    CWnd* ok = again.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetSafeHwnd(), velto::toolkit::GetDlgItem(first, IDOK));
    again.DestroyWindow();

    HPEN pen = nullptr;
    {
        CPen gone(PS_SOLID, 7, RGB(0, 0, 0));
        pen = gone;
    }
    CPen next(PS_SOLID, 30, RGB(0, 0, 0));
    // Asserted first because the lookup below proves something only if the new pen really received
    // the old value.
    ASSERT_EQ(static_cast<HPEN>(next), pen);
    EXPECT_EQ(CPen::FromHandle(pen), &next);
}

}  // namespace
