// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// ShownDialogTest: the main dialog created afresh for each test, with its widget, its ticks and
// what it shows, for tests that look at the window's pixels.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "model/linkage_state.h"
#include "platform/qt/window/window_object.h"
#include "res/resource.h"
#include "tests/app/linkage_dlg_test_access.h"
#include "tests/app/shown_pixels.h"

/// A fixture holding a new main dialog, stopped, with the pose cleared; Base is the GoogleTest
/// fixture it extends (::testing::TestWithParam<Case> for a table of cases).
template <class Base = ::testing::Test>
class ShownDialogFixture : public Base {
protected:
    void SetUp() override {
        running = false;
        g_linkageState = LinkageState{};
        ASSERT_TRUE(dlg.Create(IDD_LINKAGE_DIALOG));
        widget = velto::qt::WidgetOf(dlg.GetSafeHwnd());
        ASSERT_NE(widget, nullptr);
    }
    void TearDown() override {
        dlg.DestroyWindow();
        running = false;
    }

    /// Lets what was invalidated reach the backing store.
    static void Settle() { SettlePainting(); }
    /// One tick, as the dialog's timer sends it, and its repaint.
    void Tick() {
        LinkageDlgTestAccess::Tick(dlg);
        Settle();
    }
    /// What the window shows, as its repaints left it.
    QImage Shown() const { return ShownPixels(*widget); }

    CLinkageDlg dlg;
    QWidget* widget = nullptr;
};

/// The fixture for plain tests.
using ShownDialogTest = ShownDialogFixture<>;
