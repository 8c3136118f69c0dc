# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# The posix thread model, because the win32 one has no std::mutex or std::thread, which
# GoogleTest needs. Libraries and headers come from the cross root only; programs (the
# resource generators) from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELTO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELTO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELTO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELTO_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${VELTO_MINGW_TRIPLET}-objdump)
set(CMAKE_STRIP ${VELTO_MINGW_TRIPLET}-strip)

set(CMAKE_FIND_ROOT_PATH /usr/${VELTO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links the C and C++ runtimes and winpthread statically, so that it runs on a
# bare Windows with no DLL of ours beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
