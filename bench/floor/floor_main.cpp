// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto_floor [--start]: the floor program; --start presses Start before the first tick.
// velto_floor --layer-census: without a window, how a picture of the moving parts stroked over
// a kept one of the still parts differs from the picture painted in order (LayerCensus).
#include <QApplication>
#include <cstring>

#include "bench/floor/floor_dialog.h"
#include "bench/floor/layer_census.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--layer-census") == 0) {
        QGuiApplication app(argc, argv);
        return LayerCensus();
    }
    QApplication app(argc, argv);
    bool start = false;
    for (int i = 1; i < argc; ++i) start = start || std::strcmp(argv[i], "--start") == 0;
    FloorDialog dialog(start);
    dialog.show();
    dialog.exec();
    return 0;
}
