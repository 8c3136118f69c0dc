// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/floor/floor_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimerEvent>
#include <algorithm>

#include "bench/floor/banded_slider.h"
#include "bench/floor/etched_frame.h"
#include "bench/floor/floor_scene.h"
#include "model/animation.h"
#include "model/linkage.h"
#include "model/linkage_state.h"
#include "render/drawing_area.h"

namespace {

constexpr int kTickMilliseconds = 40;
constexpr int kClientWidthDu = 402;
constexpr int kClientHeightDu = 258;

// Dialog units to pixels: a horizontal unit is a quarter of the font's average character width
// (over A–Z and a–z), a vertical one an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics fm(font);
        const QString letters =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_baseX = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
        m_baseY = fm.height();
    }
    int X(int du) const { return (du * m_baseX + 2) / 4; }
    int Y(int du) const { return (du * m_baseY + 4) / 8; }
    QRect Rect(int x, int y, int cx, int cy) const { return {X(x), Y(y), X(cx), Y(cy)}; }

private:
    int m_baseX;
    int m_baseY;
};

QSlider* MakeSlider(QWidget* parent, Qt::Orientation orientation, QSlider::TickPosition ticks,
                    int min, int max, int pos) {
    auto* slider = new BandedSlider(orientation, parent);
    // A vertical slider shows its minimum at the top.
    slider->setInvertedAppearance(orientation == Qt::Vertical);
    slider->setTickPosition(ticks);
    slider->setRange(min, max);
    slider->setPageStep(std::max(1, (max - min) / 5));
    // Without auto ticks only the two ends are marked.
    slider->setTickInterval(max - min);
    slider->setValue(pos);
    return slider;
}

}  // namespace

FloorDialog::FloorDialog(bool startRunning) : m_running(startRunning) {
    setWindowTitle(QStringLiteral("Velto floor"));
    // The template's 8-point dialog font as velto stands it in: DejaVu Sans, asked for by name
    // (the default sans differs from one machine to the next, and the window's size follows it).
    QFont dialogFont = QApplication::font();
    dialogFont.setFamilies({QStringLiteral("DejaVu Sans")});
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    const DialogUnits du(font());
    setFixedSize(du.X(kClientWidthDu), du.Y(kClientHeightDu));

    // Template order, which is creation order and so tab order.
    auto* quit = new QPushButton(QStringLiteral("Quit"), this);
    quit->setDefault(true);
    quit->setGeometry(du.Rect(345, 235, 50, 14));
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);

    m_angle = MakeSlider(this, Qt::Vertical, QSlider::NoTicks, 0, kAngleWrap, 90);
    m_angle->setGeometry(du.Rect(360, 20, 15, 115));

    // The group box as velto draws it: an etched frame, its inside left to the dialog.
    auto* frame = new EtchedFrame(this);
    frame->setGeometry(du.Rect(7, 40, 330, 211));

    auto* start = new QPushButton(QStringLiteral("Start"), this);
    start->setGeometry(du.Rect(20, 15, 50, 14));
    connect(start, &QPushButton::clicked, this, [this] { m_running = true; });

    auto* stop = new QPushButton(QStringLiteral("Stop"), this);
    stop->setGeometry(du.Rect(80, 15, 50, 14));
    connect(stop, &QPushButton::clicked, this, [this] { m_running = false; });

    m_speed = MakeSlider(this, Qt::Horizontal, QSlider::TicksAbove, 0, 300, 30);
    m_speed->setGeometry(du.Rect(180, 15, 100, 20));

    auto label = [this, &du](const char* text, int x, int y, int cx, int cy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setGeometry(du.Rect(x, y, cx, cy));
    };
    label("Speed", 150, 19, 22, 8);
    label("Angle", 358, 7, 19, 8);

    m_len2 = MakeSlider(this, Qt::Vertical, QSlider::NoTicks, 20, 25, 20);
    m_len2->setGeometry(du.Rect(371, 155, 17, 76));
    m_len1 = MakeSlider(this, Qt::Vertical, QSlider::NoTicks, 1, 10, 5);
    m_len1->setGeometry(du.Rect(348, 155, 17, 76));

    label("Len 1", 347, 143, 19, 8);
    label("Len 2", 370, 143, 19, 8);

    quit->setFocus();
    startTimer(kTickMilliseconds, Qt::PreciseTimer);
}

QRect FloorDialog::DrawingArea() const {
    struct Edges {
        int left, top, right, bottom;
    };
    const Edges e = ::DrawingArea(Edges{0, 0, width(), height()});
    return {QPoint(e.left, e.top), QPoint(e.right - 1, e.bottom - 1)};
}

void FloorDialog::timerEvent(QTimerEvent* /*event*/) {
    const auto rockerLength = static_cast<float>(m_len2->value());
    const auto crankLength = static_cast<float>(m_len1->value());
    const QRect area = DrawingArea();
    SolveLinkage(m_angle->value(), crankLength, rockerLength);
    if (m_running) m_angle->setValue(AdvanceAngle(m_angle->value(), m_speed->value()));
    update(area);
}

void FloorDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintFloorScene(painter, logicalDpiY(), DrawingArea().bottom() + 1, g_linkageState);
}
