// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// DialogWidget: the toolkit window of a dialog built from a template.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QRegion>

#include "win_defs.h"
#include "window/window_widget.h"

class QEventLoop;
class QWindow;

namespace velto::qt {

/// A dialog window. Its events become the messages the dialog's window procedure expects:
/// paint → WM_PAINT (through its retained surface), the close button → WM_SYSCOMMAND
/// SC_CLOSE, Esc → IDCANCEL, Enter → the default push button, F1 → WM_HELP, Alt+Space,
/// Shift+F10, the Menu key and a right-click → the system menu.
class DialogWidget : public QDialog, public WindowWidget {
public:
    DialogWidget(QWidget* owner, Qt::WindowFlags flags);
    ~DialogWidget() override;

    /// The dialog class's built-in procedure (default processing).
    LRESULT dialogProc(UINT message, WPARAM wParam, LPARAM lParam);

    /// The control that Enter clicks when no push button has the focus (0: none).
    void setDefaultButtonId(int id) { m_defaultButtonId = id; }
    /// Refuses input from child while the window is disabled.
    void watchInput(QWidget* child);
    /// Places the window: centred over owner (or the screen's work area without one) when
    /// centre, else at offset from owner's client origin; kept within the work area.
    void place(QWidget* owner, QPoint offset, bool centre);

    /// Runs a nested event loop until endModal or the window goes; showWhenIdle shows the
    /// window once the loop first has nothing to do.
    void runModal(bool showWhenIdle);
    /// Ends the modal loop (or keeps it from starting).
    void endModal();
    bool endRequested() const { return m_endRequested; }

    /// Keeps what the window paints inside area (dialog coordinates); the rest of the
    /// surface is only erased. An empty area: no limit.
    void confinePainting(const QRegion& area);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addSystemMenuKeys();
    void windowReleased() override;
    bool acceptsInput() const;
    void sendCommand(int id);
    void pressEnter();

    QEventLoop* m_loop = nullptr;
    bool m_endRequested = false;
    int m_defaultButtonId = 0;
    QPointer<QWindow> m_watchedWindow;
};

}  // namespace velto::qt
