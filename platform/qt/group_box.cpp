/*
 * Paints an etched frame with an optional title set into its top edge. The widget takes neither
 * mouse events nor focus, so clicks reach what lies beneath it. Painting runs back to front:
 * frame, background patch, title.
 */
#include "platform/qt/group_box.h"

#include <QPainter>

namespace velto::qt {

namespace {
constexpr int kTitleIndent = 6;
}  // namespace

GroupBox::GroupBox(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void GroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The frame runs through the middle of the title line, titled or not.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    // Offset by one pixel from the darker rectangle for the etched look; in a 100-pixel-wide box
    // they span columns 0–98 and 1–99.
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title_.isEmpty()) return;
    const QRect titleRect(kTitleIndent, 0, metrics.horizontalAdvance(title_) + 4, metrics.height());
    // Erases the frame behind the title, so the line breaks around the text.
    painter.fillRect(titleRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, title_);
}

}  // namespace velto::qt
