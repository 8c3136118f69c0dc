# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# The hardening flags a Debian build gets from `dpkg-buildflags` with hardening=+all, set here
# so that every build (and the package) has them without dpkg-dev: position-independent
# executables, full RELRO (relro + bindnow), the strong stack protector, format checks and
# FORTIFY_SOURCE; and the two that Debian 13 adds, stack clash and control-flow protection,
# where the compiler has them (the latter marks a program only where the C start files carry
# the mark too, which Debian 12's do not). FORTIFY needs the optimiser, so Debug builds (and
# the sanitizer builds, which are Debug or fuzz) go without it: glibc warns otherwise, which
# -Werror would fail.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "VELTO_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    add_compile_options(${flag})
  endif()
endforeach()
if(NOT VELTO_FUZZ)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
