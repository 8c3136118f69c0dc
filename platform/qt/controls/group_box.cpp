// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "controls/group_box.h"

#include <QPainter>

namespace velto::qt {

namespace {
constexpr int kTitleIndent = 6;

// The one-pixel outline drawRect(r) strokes with a one-pixel pen, as four one-pixel fills:
// the same pixels without the line stroker, which costs some hundred instructions a pixel on
// a frame this size, repainted with every tick under it. Only where a pixel maps to whole
// device pixels; under a scaling transform the stroke is kept.
void Outline(QPainter& painter, const QRect& r, const QColor& color) {
    if (painter.deviceTransform().type() > QTransform::TxTranslate) {
        painter.setPen(color);
        painter.drawRect(r);
        return;
    }
    painter.fillRect(QRect(r.left(), r.top(), r.width() + 1, 1), color);
    painter.fillRect(QRect(r.left(), r.bottom() + 1, r.width() + 1, 1), color);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() + 1), color);
    painter.fillRect(QRect(r.right() + 1, r.top(), 1, r.height() + 1), color);
}

}  // namespace

GroupBox::GroupBox(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QRect GroupBox::frame() const {
    // The frame runs through the middle of the title line, titled or not.
    return rect().adjusted(0, fontMetrics().height() / 2, -1, -1);
}

QRect GroupBox::inside() const {
    // Each side is two lines wide: the dark one and the light one beside it.
    return frame().adjusted(2, 2, -1, -1).translated(pos());
}

QRect GroupBox::titleRect() const {
    if (m_title.isEmpty()) return {};
    const QFontMetrics metrics = fontMetrics();
    return {kTitleIndent, 0, metrics.horizontalAdvance(m_title) + 4, metrics.height()};
}

QRegion GroupBox::opaqueArea() const {
    // The two outlines together: a band two pixels wide along the frame, but for the outer
    // corners at the top right and the bottom left, which neither line reaches.
    const QRect outer = frame();
    QRegion area = QRegion(outer.adjusted(0, 0, 1, 1)) - QRegion(outer.adjusted(2, 2, -1, -1));
    area -= QRect(outer.right() + 1, outer.top(), 1, 1);
    area -= QRect(outer.left(), outer.bottom() + 1, 1, 1);
    area += titleRect();
    return area.translated(pos());
}

QRegion GroupBox::paintedArea() const {
    const QRect outer = frame();
    QRegion area = QRegion(outer.adjusted(-1, -1, 2, 2)) - QRegion(outer.adjusted(3, 3, -2, -2));
    if (const QRect title = titleRect(); !title.isEmpty()) area += title.adjusted(-1, -1, 1, 1);
    return area.translated(pos());
}

Cover GroupBox::cover(qreal ratio) const {
    if (ratio == 1.0) return {QRegion(), opaqueArea()};
    return {paintedArea(), QRegion()};
}

void GroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect frame = this->frame();
    Outline(painter, frame.adjusted(0, 0, -1, -1), palette().color(QPalette::Mid));
    Outline(painter, frame.adjusted(1, 1, 0, 0), palette().color(QPalette::Light));
    if (m_title.isEmpty()) return;
    const QRect titleRect = this->titleRect();
    painter.fillRect(titleRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, m_title);
}

}  // namespace velto::qt
