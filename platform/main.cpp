// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The program's entry: everything happens in the framework's entry function.
#include "platform/win_app.h"

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
