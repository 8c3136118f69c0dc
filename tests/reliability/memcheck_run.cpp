// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The real main window, offscreen, for a memory checker to watch: 500 ticks sent as timer
// messages, each painted, the crank running, and the About box opened and closed three times
// from the system menu's command. Exits 0 when the box came up each time.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "app/linkage_app.h"
#include "app/linkage_dlg.h"
#include "model/animation.h"
#include "platform/win_api.h"
#include "res/resource.h"
#include "tests/dialog_driver.h"

namespace {

constexpr int kTicks = 500;
constexpr int kAboutEvery = 150;  // ticks between openings of the About box
constexpr int kPollMilliseconds = 10;

// Opens the About box as the system menu does and closes it with Esc from inside its modal
// loop; true when a box came up.
bool OpenAndCloseAbout(CLinkageDlg& dlg) {
    bool opened = false;
    QTimer poll;
    poll.setInterval(kPollMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && box->isVisible()) {
            poll.stop();
            opened = true;
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        }
    });
    poll.start();
    dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    return opened;
}

}  // namespace

int main(int /*argc*/, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);

    int failures = 0;
    {
        CLinkageDlg dlg;
        theApp.m_pMainWnd = &dlg;
        if (!dlg.Create(IDD_LINKAGE_DIALOG)) {
            std::fprintf(stderr, "memcheck_run: the main dialog was not created\n");
            return 1;
        }
        dlg.KillTimer(ID_TIMER_ANIMATE);  // only the ticks sent below run
        dlg.ShowWindow(SW_SHOW);
        ClickButton(dlg, IDC_START);
        for (int tick = 1; tick <= kTicks; ++tick) {
            dlg.SendMessage(WM_TIMER, ID_TIMER_ANIMATE, 0);
            QApplication::processEvents();
            if (tick % kAboutEvery == 0 && !OpenAndCloseAbout(dlg)) {
                std::fprintf(stderr, "memcheck_run: no About box at tick %d\n", tick);
                ++failures;
            }
        }
        dlg.DestroyWindow();
        theApp.m_pMainWnd = nullptr;
    }
    running = false;
    std::printf("memcheck_run: %d ticks, About box opened %d times, %d failures\n", kTicks,
                kTicks / kAboutEvery, failures);
    return failures == 0 ? 0 : 1;
}
