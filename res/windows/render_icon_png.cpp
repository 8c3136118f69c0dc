// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Build tool: draws the scalable program icon (res/desktop/velto.svg) at SIZE × SIZE pixels
// into a PNG file with an alpha channel, for the Windows icon's large images (48 px for
// Explorer's and the taskbar's larger views, 256 px for the largest), which the 16-colour
// images drawn by hand do not have. Usage: render_icon_png SVG SIZE FILE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "render_icon_png: usage: render_icon_png SVG SIZE FILE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "render_icon_png: SIZE must be 1 to 1024, not %s\n", argv[2]);
        return 2;
    }
    // No window is shown: the platform that needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon_png: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "render_icon_png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
