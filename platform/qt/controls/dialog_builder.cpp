// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "controls/dialog_builder.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "controls/dialog_widget.h"
#include "controls/group_box.h"
#include "controls/push_button.h"
#include "controls/trackbar.h"
#include "gdi/icon_object.h"
#include "paint/window_surface.h"
#include "window/window_object.h"

namespace velto::qt {

namespace {

// Style bits that mean something else on a top-level window than on a control.
constexpr DWORD kMinimizeBox = 0x00020000;
constexpr DWORD kMaximizeBox = 0x00010000;
constexpr DWORD kThickFrame = 0x00040000;
constexpr DWORD kButtonTypeMask = 0x000F;
constexpr DWORD kStaticTypeMask = 0x001F;
constexpr DWORD kStaticCenter = 0x0001;
constexpr DWORD kStaticRight = 0x0002;
constexpr int kIconSize = 32;

// a × b / c rounded half away from zero, as Win32's MulDiv does.
int mulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

bool sameName(const char* a, const char* b) {
    return a != nullptr && std::strcmp(a, b) == 0;
}

// The text of a static with access-key prefixes removed ("&&" stays as "&").
QString withoutPrefixes(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        plain.append(text[i]);
    }
    return plain;
}

Qt::WindowFlags windowFlagsOf(const DialogTemplate& t) {
    // An application window has a taskbar entry of its own; a dialog window may not.
    Qt::WindowFlags flags = (t.exStyle & WS_EX_APPWINDOW) != 0 ? Qt::Window : Qt::Dialog;
    if ((t.style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if ((t.style & WS_SYSMENU) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if ((t.style & kMinimizeBox) != 0) flags |= Qt::WindowMinimizeButtonHint;
            if ((t.style & kMaximizeBox) != 0) flags |= Qt::WindowMaximizeButtonHint;
        }
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    return flags;
}

struct Control {
    QWidget* widget;
    WindowWidget* link;
    WindowClass windowClass;
    CoveringControl* covering = nullptr;  ///< a control the dialog's surface is told of
};

Control makeControl(const DialogItemTemplate& item, QWidget* parent, const QRect& rect) {
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    if (sameName(item.className, kButtonClass)) {
        if ((item.style & kButtonTypeMask) == BS_GROUPBOX) {
            auto* box = new GroupBox(text, parent);
            box->setGeometry(rect);
            return {box, nullptr, WindowClass::GroupBox, box};
        }
        auto* button = new PushButton(text, parent);
        button->setGeometry(rect);
        if ((item.style & kButtonTypeMask) == BS_DEFPUSHBUTTON) button->setDefault(true);
        return {button, button, WindowClass::PushButton};
    }
    if (sameName(item.className, kStaticClass)) {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        // Statics take no clicks: they fall through to the dialog's surface.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if ((item.style & kStaticTypeMask) == SS_ICON) {
            const QIcon icon = IconOf(IconObject::loaded(item.iconId));
            label->setPixmap(icon.pixmap(kIconSize, kIconSize));
            // The control takes the size of the icon it shows.
            label->setGeometry(rect.x(), rect.y(), kIconSize, kIconSize);
        } else {
            label->setText((item.style & SS_NOPREFIX) != 0 ? text : withoutPrefixes(text));
            label->setWordWrap(true);
            Qt::Alignment alignment = Qt::AlignLeft;
            if ((item.style & kStaticTypeMask) == kStaticCenter) alignment = Qt::AlignHCenter;
            if ((item.style & kStaticTypeMask) == kStaticRight) alignment = Qt::AlignRight;
            label->setAlignment(alignment | Qt::AlignTop);
            label->setGeometry(rect);
        }
        return {label, nullptr, WindowClass::Static};
    }
    if (sameName(item.className, TRACKBAR_CLASS)) {
        auto* trackbar = new Trackbar(item.style, parent);
        trackbar->setGeometry(rect);
        return {trackbar, trackbar, WindowClass::Trackbar, trackbar};
    }
    auto* other = new QWidget(parent);
    other->setGeometry(rect);
    return {other, nullptr, WindowClass::Other};
}

Qt::FocusPolicy focusPolicyOf(const DialogItemTemplate& item, WindowClass windowClass) {
    if (windowClass != WindowClass::PushButton && windowClass != WindowClass::Trackbar) {
        return Qt::NoFocus;
    }
    // Only tab stops take the focus from the keyboard; a click still focuses a control.
    return (item.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus;
}

// Gives a static with an access key its buddy: the next control that takes the focus.
void setBuddies(const std::vector<WindowObject*>& children,
                std::span<const DialogItemTemplate> items) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        const DialogItemTemplate& item = items[i];
        if (children[i]->windowClass() != WindowClass::Static || item.text == nullptr ||
            (item.style & SS_NOPREFIX) != 0 || (item.style & kStaticTypeMask) > kStaticRight ||
            std::strchr(item.text, '&') == nullptr) {
            continue;
        }
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            QWidget* next = children[j]->widget();
            if (next->focusPolicy() != Qt::NoFocus) {
                auto* label = static_cast<QLabel*>(children[i]->widget());
                label->setText(QString::fromUtf8(item.text));
                label->setBuddy(next);
                break;
            }
        }
    }
}

// Names each trackbar for screen readers after the label that stands nearest above it or to
// its left, as a sighted user reads the window; its own window text is never shown.
void nameTrackbarsByTheirLabels(const std::vector<WindowObject*>& children,
                                std::span<const DialogItemTemplate> items) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->windowClass() != WindowClass::Trackbar) continue;
        const QRect control = children[i]->widget()->geometry();
        int bestGap = std::numeric_limits<int>::max();
        const char* bestText = nullptr;
        for (std::size_t j = 0; j < children.size(); ++j) {
            const DialogItemTemplate& label = items[j];
            if (children[j]->windowClass() != WindowClass::Static || label.text == nullptr ||
                *label.text == '\0' || (label.style & kStaticTypeMask) > kStaticRight) {
                continue;
            }
            const QRect r = children[j]->widget()->geometry();
            const bool above = r.bottom() < control.top() && r.right() >= control.left() &&
                               r.left() <= control.right();
            const bool left = r.right() < control.left() && r.bottom() >= control.top() &&
                              r.top() <= control.bottom();
            if (!above && !left) continue;
            const int gap = above ? control.top() - r.bottom() : control.left() - r.right();
            if (gap < bestGap) {
                bestGap = gap;
                bestText = label.text;
            }
        }
        if (bestText != nullptr) {
            children[i]->widget()->setAccessibleName(withoutPrefixes(QString::fromUtf8(bestText)));
        }
    }
}

// What the program draws on the dialog's surface in 0.1 mm units keeps its size whatever the
// font, while the frames and controls take their sizes from it. A picture drawn for its frame
// must not run out of it into the controls beside it (where, outside the area a tick
// repaints, it would also stay behind): painting is kept within the group boxes' columns,
// from the client area's top (the layout the dialog was made for lets a picture rise above
// its frame between the controls of the top row) down to the frame's bottom. In a face
// other than the one asked for, the top row's controls stand elsewhere: painting is kept
// inside the frames.
void confineToFrames(DialogWidget& dialog, const std::vector<WindowObject*>& children,
                     bool fontObtained) {
    QRegion frames;
    for (const WindowObject* child : children) {
        if (child->windowClass() != WindowClass::GroupBox) continue;
        QRect area = child->widgetAs<GroupBox>()->inside();
        if (fontObtained) area.setTop(0);
        frames += area;
    }
    if (!frames.isEmpty()) dialog.confinePainting(frames);
}

}  // namespace

QRect DialogBuilder::Units::toPixels(int x, int y, int cx, int cy) const {
    return QRect(mulDiv(x, baseX, 4), mulDiv(y, baseY, 8), mulDiv(cx, baseX, 4),
                 mulDiv(cy, baseY, 8));
}

QFont DialogBuilder::templateFont(const DialogTemplate& t) {
    QFont font = QApplication::font();
    if ((t.style & DS_SETFONT) == 0 || t.fontName == nullptr) return font;
    font.setFamilies({askedFamily(t)});
    if (t.pointSize > 0) font.setPointSize(t.pointSize);
    if (t.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(t.weight, 1, 1000)));
    font.setItalic(t.italic);
    // A face that is not installed gives way to the default sans, not to whatever the font
    // matcher finds nearest to the name.
    if (!obtained(font, t)) font.setFamilies({QStringLiteral("Sans Serif")});
    return font;
}

QString DialogBuilder::askedFamily(const DialogTemplate& t) {
    // Windows' dialog fonts do not exist here. Their stand-in is DejaVu Sans (a
    // dependency), explicitly: the default sans differs from one desktop to the next, and
    // the window's size in pixels follows the font.
    if (sameName(t.fontName, "MS Sans Serif") || sameName(t.fontName, "MS Shell Dlg") ||
        sameName(t.fontName, "MS Shell Dlg 2")) {
        return QStringLiteral("DejaVu Sans");
    }
    return QString::fromUtf8(t.fontName);
}

bool DialogBuilder::obtained(const QFont& font, const DialogTemplate& t) {
    if ((t.style & DS_SETFONT) == 0 || t.fontName == nullptr) return true;
    return QFontInfo(font).family().compare(askedFamily(t), Qt::CaseInsensitive) == 0;
}

DialogBuilder::Units DialogBuilder::unitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, metrics.height()};
}

WindowObject* DialogBuilder::build(const DialogTemplate& t, WindowObject* owner,
                                   toolkit::WindowProcedure procedure, void* data) {
    // Windows come and go as the program says, never because the last one was closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QWidget* ownerWidget = owner != nullptr ? owner->widget()->window() : nullptr;
    auto* widget = new DialogWidget(ownerWidget, windowFlagsOf(t));
    const QFont font = templateFont(t);
    widget->setFont(font);
    widget->setWindowTitle(QString::fromUtf8(t.caption ? t.caption : ""));
    const Units units = unitsOf(font);
    const QSize client = units.toPixels(0, 0, t.cx, t.cy).size();
    if ((t.style & kThickFrame) != 0) {
        widget->resize(client);
    } else {
        widget->setFixedSize(client);
    }

    auto* window =
        new WindowObject(widget, widget, WindowClass::Dialog, nullptr, 0, t.style, t.exStyle);
    window->setProcedure(procedure);
    window->setData(data);

    QWidget* previousFocusable = nullptr;
    for (const DialogItemTemplate& item : t.items) {
        const Control control =
            makeControl(item, widget, units.toPixels(item.x, item.y, item.cx, item.cy));
        QWidget* child = control.widget;
        child->setFocusPolicy(focusPolicyOf(item, control.windowClass));
        if ((item.style & WS_DISABLED) != 0) child->setEnabled(false);
        if ((item.style & WS_VISIBLE) == 0) child->hide();
        widget->watchInput(child);
        new WindowObject(child, control.link, control.windowClass, window, item.id, item.style,
                         item.exStyle);
        if (control.covering != nullptr) window->surface()->attach(*control.covering);
        if (control.windowClass == WindowClass::PushButton &&
            (item.style & kButtonTypeMask) == BS_DEFPUSHBUTTON) {
            widget->setDefaultButtonId(item.id);
        }
        if (child->focusPolicy() != Qt::NoFocus) {
            if (previousFocusable != nullptr) QWidget::setTabOrder(previousFocusable, child);
            previousFocusable = child;
        }
    }
    setBuddies(window->children(), t.items);
    nameTrackbarsByTheirLabels(window->children(), t.items);
    confineToFrames(*widget, window->children(), obtained(font, t));
    return window;
}

void DialogBuilder::place(WindowObject& window, const DialogTemplate& t, WindowObject* owner) {
    const Units units = unitsOf(window.widget()->font());
    const QRect offset = units.toPixels(t.x, t.y, 0, 0);
    const bool centre = (t.style & DS_CENTER) != 0 || (t.x == 0 && t.y == 0);
    window.widgetAs<DialogWidget>()->place(owner ? owner->widget()->window() : nullptr,
                                           offset.topLeft(), centre);
}

}  // namespace velto::qt
