# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# The Debian package: `cmake --build build/default --target package` makes
# velto_<version>_<arch>.deb with CPack's DEB generator. The binaries are stripped,
# dependencies come from dpkg-shlibdeps, and the package carries the DEP-5 copyright file and
# a Debian changelog made from CHANGELOG.md; the manual pages and the desktop integration are
# installed by their own folders.
set(VELTO_MAINTAINER "The Velto developers <developers@velto.org>"
  CACHE STRING "The package's maintainer, as \"NAME <ADDRESS>\"")
set(VELTO_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/velto)

configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
  ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
set(VELTO_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${VELTO_DEBIAN_CHANGELOG}
  COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/debian_changelog.sh
    ${PROJECT_SOURCE_DIR}/CHANGELOG.md velto "${VELTO_MAINTAINER}" ${VELTO_DEBIAN_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/debian_changelog.sh
  COMMENT "Debian changelog from CHANGELOG.md"
  VERBATIM)
add_custom_target(velto_debian_changelog ALL DEPENDS ${VELTO_DEBIAN_CHANGELOG})
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${VELTO_DEBIAN_CHANGELOG}
  DESTINATION ${VELTO_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Velto developers")
set(CPACK_PACKAGE_CONTACT ${VELTO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crank-rocker linkage animation with a follower rod")
# The extended description, wrapped for 80-column terminals as Debian wants it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Velto animates a planar linkage in one window: a crank-rocker four-bar whose\n"
  "coupler runs on past the rocker joint to a coupler point, and a follower rod\n"
  "that always points at that coupler point. Sliders set the crank length, the\n"
  "rocker length, the crank angle and the speed.\n"
  "\n"
  "The command-line companion velto-pose prints the poses as CSV or JSON,\n"
  "reports figures of the mechanism and draws a pose or the motion as PNG, SVG\n"
  "or GIF pictures without a display.")
set(CPACK_STRIP_FILES ON)
# The install's strip keeps .comment and .note; remove them as dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program velto velto-pose)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries' dependencies do not name: the dialog's font, and the Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
