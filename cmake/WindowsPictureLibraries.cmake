# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The Windows build's GIF encoder and quantiser: the libraries the Linux build links (giflib,
# libimagequant), built by the cross compiler as static libraries from Debian's own source
# packages, which scripts/windows_sources.sh fetches (with Debian's patches applied) once into
# VELTO_WINDOWS_SOURCES. Debian has no mingw-w64 build of either. The targets have the Linux
# build's names, GIF::GIF and velto_imagequant, so tools/ links them the same way.
set(VELTO_WINDOWS_SOURCES ${CMAKE_SOURCE_DIR}/build/windows-sources CACHE PATH
  "Where scripts/windows_sources.sh keeps giflib's and libimagequant's sources")
if(NOT EXISTS ${VELTO_WINDOWS_SOURCES}/giflib/.unpacked OR
   NOT EXISTS ${VELTO_WINDOWS_SOURCES}/libimagequant/.unpacked)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows_sources.sh ${VELTO_WINDOWS_SOURCES}
    RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "No giflib and libimagequant sources in ${VELTO_WINDOWS_SOURCES}: "
      "scripts/windows_sources.sh fetches them from Debian's source archive")
  endif()
endif()

# giflib's library sources, as its Makefile lists them (the utilities are left out).
set(giflib ${VELTO_WINDOWS_SOURCES}/giflib)
add_library(velto_giflib STATIC
  ${giflib}/dgif_lib.c ${giflib}/egif_lib.c ${giflib}/gifalloc.c ${giflib}/gif_err.c
  ${giflib}/gif_font.c ${giflib}/gif_hash.c ${giflib}/openbsd-reallocarray.c
  ${giflib}/quantize.c)
target_include_directories(velto_giflib SYSTEM PUBLIC ${giflib})
# Built as their makers build them: their own C dialect, and their warnings are not ours.
set_target_properties(velto_giflib PROPERTIES C_STANDARD 99 C_EXTENSIONS ON)
target_compile_options(velto_giflib PRIVATE -w)
add_library(GIF::GIF ALIAS velto_giflib)

# libimagequant's C library, with SSE as Debian builds it for amd64; without OpenMP, so the
# quantiser runs on the calling thread, as the Linux build asks its OpenMP runtime to.
set(imagequant ${VELTO_WINDOWS_SOURCES}/libimagequant)
add_library(velto_imagequant_c STATIC
  ${imagequant}/libimagequant.c ${imagequant}/blur.c ${imagequant}/mediancut.c
  ${imagequant}/mempool.c ${imagequant}/nearest.c ${imagequant}/pam.c ${imagequant}/kmeans.c)
target_include_directories(velto_imagequant_c SYSTEM PUBLIC ${imagequant})
set_target_properties(velto_imagequant_c PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
target_compile_definitions(velto_imagequant_c PRIVATE USE_SSE=1 NDEBUG)
target_compile_options(velto_imagequant_c PRIVATE -w -msse -mfpmath=sse -fno-math-errno)
add_library(velto_imagequant INTERFACE)
target_link_libraries(velto_imagequant INTERFACE velto_imagequant_c)
