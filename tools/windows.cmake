# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# velto-pose.exe, the Windows build of velto-pose: a console program with the Linux build's
# outputs (poses, CSV, JSON, report, PNG, SVG and GIF pictures), messages and exit statuses,
# from the same sources but two: its one file writer is output_file_win32.cpp, and its
# quantiser has no threads to limit (quantiser_threads_win32.cpp). The pictures are drawn on
# the Win32 port's picture contexts (GDI, PNG by WIC); the GIF is encoded by giflib and
# quantised by libimagequant, built from Debian's sources (cmake/WindowsPictureLibraries.cmake).
#
# CLI11 and nlohmann-json are header-only; the build machine's copies (Debian's) are used
# through a folder that holds only them, so that no other Linux header reaches the cross
# compiler.
foreach(header CLI/CLI.hpp nlohmann/json.hpp)
  string(MAKE_C_IDENTIFIER "VELTO_HOST_${header}" variable)
  find_path(${variable} ${header} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  get_filename_component(folder ${header} DIRECTORY)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/host_headers)
  file(CREATE_LINK ${${variable}}/${folder} ${CMAKE_CURRENT_BINARY_DIR}/host_headers/${folder}
    SYMBOLIC)
endforeach()
add_library(velto_header_libraries INTERFACE)
target_include_directories(velto_header_libraries SYSTEM INTERFACE
  ${CMAKE_CURRENT_BINARY_DIR}/host_headers)

add_library(velto_pose_args STATIC pose_args.cpp)
target_include_directories(velto_pose_args PUBLIC ${VELTO_ROOT})
target_link_libraries(velto_pose_args PRIVATE velto_header_libraries)

include(${VELTO_ROOT}/cmake/WindowsPictureLibraries.cmake)

add_library(velto_pose_lib STATIC
  csv_pose_writer.cpp
  gif_animation.cpp
  json_pose_writer.cpp
  json_writer.cpp
  mechanism_report.cpp
  motion_frames.cpp
  number_text.cpp
  output_file_win32.cpp
  output_stream.cpp
  picture_files.cpp
  pose_tool.cpp
  pose_writer.cpp
  quantiser_threads_win32.cpp
)
target_link_libraries(velto_pose_lib PUBLIC velto_pose_args velto_model velto_render
  velto_platform velto_version velto_header_libraries)
target_link_libraries(velto_pose_lib PRIVATE GIF::GIF velto_imagequant)

add_executable(velto-pose main.cpp)
target_link_libraries(velto-pose PRIVATE velto_pose_lib)
