# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# velto-pose.exe, the Windows build of velto-pose: a console program with the same text
# outputs (poses, CSV, JSON, report), messages and exit statuses. It has no pictures: the
# Win32 port has no picture devices yet, so picture_files_win32.cpp refuses --png, --svg and
# --gif. Its one file writer is output_file_win32.cpp.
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

# The GIF encoder and quantiser of the Linux build, compiled for Windows.
include(${VELTO_ROOT}/cmake/WindowsPictureLibraries.cmake)

add_library(velto_pose_args STATIC pose_args.cpp)
target_include_directories(velto_pose_args PUBLIC ${VELTO_ROOT})
target_link_libraries(velto_pose_args PRIVATE velto_header_libraries)

add_library(velto_pose_lib STATIC
  csv_pose_writer.cpp
  json_pose_writer.cpp
  json_writer.cpp
  mechanism_report.cpp
  number_text.cpp
  output_file_win32.cpp
  output_stream.cpp
  picture_files_win32.cpp
  pose_tool.cpp
  pose_writer.cpp
)
target_link_libraries(velto_pose_lib PUBLIC velto_pose_args velto_model velto_version
  velto_header_libraries)

add_executable(velto-pose main.cpp)
target_link_libraries(velto-pose PRIVATE velto_pose_lib)
