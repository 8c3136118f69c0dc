// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "controls/dialog_widget.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "paint/window_surface.h"
#include "window/common_window_proc.h"
#include "window/window_object.h"

namespace velto::qt {

namespace {

bool isInputEvent(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

DialogWidget::DialogWidget(QWidget* owner, Qt::WindowFlags flags) : QDialog(owner, flags) {
    // The paint event erases what it repaints itself (see WindowSurface::paint).
    setAttribute(Qt::WA_OpaquePaintEvent);
    installEventFilter(this);

    // Window-wide keys, taken before the focused control sees them (a push button would
    // otherwise press itself on Alt+Space).
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (acceptsInput()) windowObject()->send(WM_HELP, 0, 0);
    });
    addSystemMenuKeys();
    // A window manager takes Alt+F4 itself and closes through closeEvent; without one the
    // key still closes.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(close, &QShortcut::activated, this, [this] {
        if (acceptsInput()) windowObject()->send(WM_SYSCOMMAND, SC_CLOSE, 0);
    });
}

void DialogWidget::addSystemMenuKeys() {
    // Alt+Space is the window's own key; a window manager often takes it for its window
    // menu, and then Shift+F10 and the Menu key (the keys of a context menu) still reach
    // the same popup.
    const QKeySequence keys[] = {QKeySequence(Qt::ALT | Qt::Key_Space),
                                 QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)};
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (acceptsInput()) windowObject()->send(WM_SYSCOMMAND, SC_KEYMENU, ' ');
        });
    }
}

void DialogWidget::confinePainting(const QRegion& area) {
    if (WindowObject* window = windowObject()) window->surface()->confine(area);
    update();
}

DialogWidget::~DialogWidget() {
    if (m_loop != nullptr) m_loop->exit();
    m_loop = nullptr;
    releaseWindowObject();
}

LRESULT DialogWidget::dialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* window = windowObject();
    if (window == nullptr) return 0;
    switch (message) {
        case WM_CLOSE: {
            // A dialog closes as if its Cancel button had been pressed.
            WindowObject* cancel = window->findChild(IDCANCEL);
            if (cancel != nullptr && !cancel->enabled()) return 0;
            window->send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                         cancel ? reinterpret_cast<LPARAM>(cancel->handle()) : 0);
            return 0;
        }
        default:
            return CommonWindowProc(*window, message, wParam, lParam);
    }
}

void DialogWidget::watchInput(QWidget* child) {
    child->installEventFilter(this);
}

void DialogWidget::place(QWidget* owner, QPoint offset, bool centre) {
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QSize size = frameGeometry().size().expandedTo(this->size());
    if (owner != nullptr && frameGeometry() == geometry()) {
        // Not shown yet, so no frame is known: the window manager will frame it as it framed
        // the owner, and a box centred without its title bar would sit half of that low.
        const QWidget* framed = owner->window();
        size += framed->frameGeometry().size() - framed->geometry().size();
    }
    QPoint topLeft;
    if (centre) {
        const QRect area = owner != nullptr ? owner->window()->frameGeometry() : work;
        topLeft = area.topLeft() +
                  QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    } else {
        topLeft = (owner != nullptr ? owner->mapToGlobal(QPoint(0, 0)) : work.topLeft()) + offset;
    }
    topLeft.setX(std::max(work.left(), std::min(topLeft.x(), work.right() + 1 - size.width())));
    topLeft.setY(std::max(work.top(), std::min(topLeft.y(), work.bottom() + 1 - size.height())));
    move(topLeft);
}

void DialogWidget::runModal(bool showWhenIdle) {
    if (m_endRequested) return;
    if (showWhenIdle) {
        QTimer::singleShot(0, this, [this] {
            if (!m_endRequested && windowObject() != nullptr) show();
        });
    }
    QEventLoop loop;
    m_loop = &loop;
    QPointer<DialogWidget> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (self) m_loop = nullptr;
}

void DialogWidget::endModal() {
    m_endRequested = true;
    if (m_loop != nullptr) m_loop->exit();
}

void DialogWidget::windowReleased() {
    endModal();
}

bool DialogWidget::acceptsInput() const {
    const WindowObject* window = windowObject();
    return window != nullptr && window->enabled();
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    if (WindowObject* window = windowObject()) window->surface()->paint(event);
}

bool DialogWidget::event(QEvent* event) {
    // The toolkit window exists from the first show on; its exposes are watched.
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
        if (QWindow* window = windowHandle(); window != nullptr && window != m_watchedWindow) {
            window->installEventFilter(this);
            m_watchedWindow = window;
        }
    }
    // The toolkit is about to repaint what was marked for it: what the program has marked
    // meanwhile is painted first, so that both reach the screen in one flush.
    if (event->type() == QEvent::UpdateRequest) {
        if (WindowObject* window = windowObject()) window->surface()->validate();
    }
    return QDialog::event(event);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The program decides whether the window closes: the close button is a system command.
    event->ignore();
    if (acceptsInput()) windowObject()->send(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWidget::sendCommand(int id) {
    WindowObject* window = windowObject();
    WindowObject* control = window->findChild(id);
    window->send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 control ? reinterpret_cast<LPARAM>(control->handle()) : 0);
}

void DialogWidget::pressEnter() {
    // A focused push button takes Enter itself; this is Enter anywhere else.
    WindowObject* window = windowObject();
    if (WindowObject* button = window->findChild(m_defaultButtonId);
        button != nullptr && m_defaultButtonId != 0) {
        QWidget* widget = button->widget();
        if (widget->isVisible() && widget->isEnabled()) {
            if (auto* pushButton = qobject_cast<QPushButton*>(widget)) pushButton->click();
        }
        return;
    }
    sendCommand(IDOK);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    if (windowObject() == nullptr) return;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Escape:
                sendCommand(IDCANCEL);
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                pressEnter();
                return;
            default:
                break;
        }
    }
    QWidget::keyPressEvent(event);
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* event) {
    // Only the dialog's own surface opens the system menu. Statics and group boxes are part
    // of it (they let clicks through); a control is not.
    if (childAt(event->pos()) != nullptr) {
        event->ignore();
        return;
    }
    if (WindowObject* window = windowObject()) window->trackSystemMenu(event->globalPos());
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
    // The toolkit shows its backing store again: what was presented past it goes in first.
    if (watched == m_watchedWindow) {
        if (event->type() == QEvent::Expose) {
            if (WindowObject* window = windowObject()) window->surface()->exposing();
        }
        return false;
    }
    // A disabled dialog keeps painting and ticking but takes no input.
    if (!acceptsInput() && isInputEvent(event)) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace velto::qt
