# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Velto's source as one tarball whose files lie under PREFIX/: given GIT (SOURCE being its own
# checkout), what git tracks at HEAD; else every file of the tree but its build folders, so
# that a tree unpacked from such a tarball makes its packages again.
# Usage: cmake -DSOURCE=DIR -DOUTPUT=FILE.tar.gz -DPREFIX=NAME [-DGIT=git] -P source_archive.cmake
foreach(variable SOURCE OUTPUT PREFIX)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "source_archive.cmake needs -D${variable}=")
  endif()
endforeach()

if(GIT)
  execute_process(COMMAND ${GIT} archive --format=tar.gz --prefix=${PREFIX}/ -o ${OUTPUT} HEAD
    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE archived)
  if(NOT archived EQUAL 0)
    message(FATAL_ERROR "git archive of ${SOURCE} failed")
  endif()
  return()
endif()

# No git: the tree as it stands, without what builds leave in it.
file(GLOB_RECURSE files RELATIVE ${SOURCE} LIST_DIRECTORIES false ${SOURCE}/*)
list(FILTER files EXCLUDE REGEX "^(build|\\.git)/")
get_filename_component(stage ${OUTPUT} DIRECTORY)
set(stage ${stage}/source-archive-stage)
file(REMOVE_RECURSE ${stage})
foreach(file ${files})
  get_filename_component(folder ${PREFIX}/${file} DIRECTORY)
  file(COPY ${SOURCE}/${file} DESTINATION ${stage}/${folder})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUTPUT} ${PREFIX}
  WORKING_DIRECTORY ${stage} RESULT_VARIABLE archived)
file(REMOVE_RECURSE ${stage})
if(NOT archived EQUAL 0)
  message(FATAL_ERROR "could not write ${OUTPUT}")
endif()
