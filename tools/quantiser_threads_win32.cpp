// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/quantiser_threads.h"

// The Windows build compiles libimagequant without OpenMP (cmake/WindowsPictureLibraries.cmake):
// it has only the calling thread.
void quantiseOnTheCallingThread() {}
