// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// AllocationCounter: counts global operator new calls while armed, and tells whose they are.
#pragma once

#include <cstddef>

/// Counts the calls of every global operator new (this test program replaces them) made on
/// the current thread between Arm() and Disarm(). Each call is charged to the first frame of
/// its call stack, walking outward from operator new past the C and C++ run-time libraries,
/// that lies either in this executable, which holds all of our own code (model, render, app
/// and the framework layer, linked statically), or in a shared library such as Qt's. Qt's own
/// containers (QString, QList, QRegion's data) allocate with malloc inside QtCore and QtGui;
/// those are not operator new calls and are not seen here.
class AllocationCounter {
public:
    /// Starts counting from zero.
    static void Arm();
    /// Stops counting.
    static void Disarm();
    /// Calls charged to this executable's own code.
    static std::size_t Ours();
    /// Calls charged to shared libraries (the toolkit allocating on its own account).
    static std::size_t Toolkit();
    /// Where the first call charged to our code came from, as backtrace_symbols lines, or an
    /// empty string.
    static const char* FirstOfOurs();
};
