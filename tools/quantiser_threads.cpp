// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/quantiser_threads.h"

#include <dlfcn.h>

// libimagequant runs its loops on OpenMP threads, which for rectangles this small wait for
// each other far more than they work: `velto-pose --gif F --trace 5 20` took 2.1 s and 28 s
// of CPU time on 15 cores, and takes 1.3 s and 1.3 s on the calling thread alone. The
// runtime comes with the library, so it is asked for by name rather than linked (a Clang
// build has no OpenMP of its own); without it the quantiser has no threads to limit.
void quantiseOnTheCallingThread() {
    using SetThreads = void (*)(int);
    static const bool once = [] {
        if (void* found = dlsym(RTLD_DEFAULT, "omp_set_num_threads")) {
            reinterpret_cast<SetThreads>(found)(1);
        }
        return true;
    }();
    (void)once;
}
