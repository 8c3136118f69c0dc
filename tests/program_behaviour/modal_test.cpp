// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The program's modal runs on the test port: the main window run as the application runs it,
// the About box over the running clock, and the ways of ending the main window's run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/linkage_app.h"
#include "tests/program_behaviour/behaviour_fixture.h"

namespace {

namespace testport = velto::testport;
using Access = LinkageDlgTestAccess;

// What the About box's run saw, from inside its modal loop.
struct AboutRun {
    CLinkageDlg* dlg = nullptr;
    std::string main;  // the main window's number in the port's calls
    HWND box = nullptr;
    int loopDepth = 0;
    bool ownerEnabled = true;
    std::vector<int> angles;  // after each tick fired while the box is open
    CallList calls;           // the port's calls while the main window ran the box
    bool ownerEnabledAfter = false;
};

// Inside the About box's loop: three ticks of the main window's timer, then OK.
void TickBehindTheBox(void* context) {
    auto& run = *static_cast<AboutRun*>(context);
    run.box = testport::ModalWindow();
    run.loopDepth = testport::LoopDepth();
    run.ownerEnabled = run.dlg->IsWindowEnabled() != FALSE;
    for (int i = 0; i < 3; ++i) {
        testport::FireTimer(run.dlg->GetSafeHwnd(), ID_TIMER_ANIMATE);
        run.angles.push_back(Access::Angle(*run.dlg).GetPos());
    }
    ::SendMessage(run.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Inside the main window's loop: Start, the About box from the system menu, then Quit.
void OpenAboutWhileRunning(void* context) {
    auto& run = *static_cast<AboutRun*>(context);
    run.dlg = static_cast<CLinkageDlg*>(theApp.m_pMainWnd);
    run.main = N(run.dlg->GetSafeHwnd());
    ClickButton(*run.dlg, IDC_START);
    testport::ClearCalls();
    testport::WhenLooping(TickBehindTheBox, &run);
    run.dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    run.calls = CallsWithoutDefaults();
    run.ownerEnabledAfter = run.dlg->IsWindowEnabled() != FALSE;
    ClickButton(*run.dlg, IDOK);
}

TEST(AboutBox, IsModalOverTheRunningClockWhichKeepsTurningTheCrank) {
    running = false;
    g_linkageState = LinkageState{};
    AboutRun run;
    testport::WhenLooping(OpenAboutWhileRunning, &run);
    // The program's own start: the main window run modally until Quit.
    EXPECT_FALSE(theApp.InitInstance());
    ASSERT_NE(run.dlg, nullptr);
    ASSERT_NE(run.box, nullptr) << "no About box ran";
    EXPECT_EQ(run.loopDepth, 2) << "the box's loop inside the main window's";
    EXPECT_FALSE(run.ownerEnabled) << "the main window took input behind the box";
    // Angle 90 + 3, + 3, + 3 at Speed 30, tick by tick behind the box.
    EXPECT_EQ(run.angles, (std::vector<int>{93, 96, 99}));
    EXPECT_TRUE(run.ownerEnabledAfter);
    // The owner off, the box made over it (its icon, IDR_MAINFRAME, loaded first) and run; the
    // ticks repaint the drawing area meanwhile; once the box has ended, the owner on before the
    // box is hidden (so activation comes back to it), then active again.
    const std::string& main = run.main;
    const std::string box = N(run.box);
    // The drawing area: the inside of the picture's frame (picture_place_test.cpp).
    const std::string invalidate = "InvalidateRect " + main + " 16 90 672 500 erase";
    EXPECT_TRUE(SameSequence(
        run.calls,
        {"EnableWindow " + main + " off", "LoadIcon 128",
         "CreateDialogWindow 100 owner " + main + " modal", "RunModalLoop " + box, invalidate,
         invalidate, invalidate, "EndModalLoop " + box, "EnableWindow " + main + " on",
         "ShowWindow " + box + " 0", "SetActiveWindow " + main, "DestroyWindow " + box}));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    running = false;
}

// Inside the About box's loop: it ends at once.
void EndTheBox(void* /*context*/) {
    ::SendMessage(testport::ModalWindow(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

using AboutCommand = BehaviourTest;

TEST_F(AboutCommand, OpensTheAboutBoxForEverySystemCommandInItsRange) {
    theApp.m_pMainWnd = &dlg;
    for (UINT command = IDM_ABOUTBOX; command <= IDM_ABOUTBOX + 0xF; command += 5) {
        SCOPED_TRACE(std::to_string(command));
        testport::WhenLooping(EndTheBox, nullptr);
        testport::ClearCalls();
        dlg.SendMessage(WM_SYSCOMMAND, command, 0);
        EXPECT_TRUE(SameSequence(CallsStartingWith({"CreateDialogWindow "}),
                                 {"CreateDialogWindow 100 owner " + Dialog() + " modal"}));
        EXPECT_EQ(testport::LoopDepth(), 0);
        EXPECT_TRUE(dlg.IsWindowEnabled());
    }
    // Past the range, 0x20 is the trace's command: no box.
    testport::WhenLooping(nullptr, nullptr);
    testport::ClearCalls();
    dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX + 0x10, 0);
    EXPECT_TRUE(CallsStartingWith({"CreateDialogWindow "}).empty());
    theApp.m_pMainWnd = nullptr;
}

// The main window's run ended from inside its loop.
struct EndingCase {
    const char* name;
    void (*end)(CLinkageDlg& dlg);
    INT_PTR result;
};

const EndingCase kEndings[] = {
    {"Quit", [](CLinkageDlg& d) { ClickButton(d, IDOK); }, IDOK},
    {"the close button", [](CLinkageDlg& d) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); },
     IDCANCEL},
    {"Alt+F4's close, low bits set",
     [](CLinkageDlg& d) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE | 0x3, 0); }, IDCANCEL},
};

TEST(MainWindowRun, QuitAndTheCloseButtonEndTheRunAndForgetTheMainWindow) {
    for (const EndingCase& c : kEndings) {
        SCOPED_TRACE(c.name);
        CLinkageDlg dlg;
        theApp.m_pMainWnd = &dlg;
        struct Context {
            CLinkageDlg* dlg;
            const EndingCase* ending;
        } context{&dlg, &c};
        testport::WhenLooping(
            [](void* p) {
                auto* ctx = static_cast<Context*>(p);
                ctx->ending->end(*ctx->dlg);
            },
            &context);
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    }
}

}  // namespace
