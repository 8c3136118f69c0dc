// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// BehaviourTest: the program's main dialog on the test port, created afresh for each test,
// its ticks fired as the window system fires its timer, and what it asked of the port.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "model/linkage_state.h"
#include "platform/win_api.h"
#include "res/resource.h"
#include "tests/app/linkage_dlg_test_access.h"
#include "tests/click_button.h"
#include "tests/platform/port/test_port.h"
#include "tests/support/same_sequence.h"

/// The lines of the port's calls since the last ClearCalls.
using CallList = std::vector<std::string>;

/// The number the test port gives a handle in its calls, as text.
inline std::string N(const void* handle) {
    return std::to_string(velto::testport::NumberOf(handle));
}

/// The calls recorded since the last ClearCalls that start with one of the prefixes.
inline CallList CallsStartingWith(const std::vector<std::string>& prefixes) {
    CallList calls;
    for (const std::string& call : velto::testport::Calls()) {
        for (const std::string& prefix : prefixes) {
            if (call.rfind(prefix, 0) == 0) {
                calls.push_back(call);
                break;
            }
        }
    }
    return calls;
}

/// The calls recorded since the last ClearCalls, without default processing.
inline CallList CallsWithoutDefaults() {
    CallList calls;
    for (const std::string& call : velto::testport::Calls()) {
        if (call.rfind("CallDefaultProcedure ", 0) != 0) calls.push_back(call);
    }
    return calls;
}

/// A fixture holding a new main dialog, stopped, with the pose cleared; Base is the GoogleTest
/// fixture it extends (::testing::TestWithParam<Case> for a table of cases).
template <class Base = ::testing::Test>
class BehaviourFixture : public Base {
protected:
    void SetUp() override {
        running = false;
        g_linkageState = LinkageState{};
        ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        running = false;
    }

    /// One tick: the window system fires the dialog's animation timer.
    void Tick() { velto::testport::FireTimer(dlg.GetSafeHwnd(), ID_TIMER_ANIMATE); }
    /// The repaint the window system sends for what was invalidated; false when nothing was.
    bool Paint() { return velto::testport::PaintInvalid(dlg.GetSafeHwnd()); }
    /// The calls of one repaint, from BeginPaint to EndPaint.
    CallList PaintCalls() {
        velto::testport::ClearCalls();
        EXPECT_TRUE(Paint()) << "nothing to repaint";
        return velto::testport::Calls();
    }
    /// The handle number of a control in the port's calls.
    std::string Control(int id) { return N(dlg.GetDlgItem(id)->GetSafeHwnd()); }
    /// The dialog's handle number in the port's calls.
    std::string Dialog() const { return N(dlg.GetSafeHwnd()); }

    CLinkageDlg dlg;
};

/// The fixture for plain tests.
using BehaviourTest = BehaviourFixture<>;
