// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto_floor [--start]: the floor program; --start presses Start before the first tick.
#include <QApplication>
#include <cstring>

#include "bench/floor/floor_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bool start = false;
    for (int i = 1; i < argc; ++i) start = start || std::strcmp(argv[i], "--start") == 0;
    FloorDialog dialog(start);
    dialog.show();
    dialog.exec();
    return 0;
}
