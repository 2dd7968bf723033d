# SPDX-License-Identifier: MIT
# The installed package as another program sees it, one step per run:
#
#   cmake -DSTEP=install|find_package|pkg_config -DWORK=<folder> ... -P Consume.cmake
#
#   install       installs the build folder BUILD into WORK/prefix, nothing left from before
#   find_package  configures and builds the examples (SOURCE/examples) against WORK/prefix
#                 with find_package(kiv), in WORK/find_package
#   pkg_config    compiles the code-only example with the flags of kiv.pc alone (no CMake),
#                 into WORK/pkg_config
#
# Each step stops with the failing command's output.

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}")
  endif()
endfunction()

set(prefix "${WORK}/prefix")

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE "${prefix}")
  run("cmake --install" "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}")
  foreach(file IN ITEMS lib/cmake/kiv/kivConfig.cmake lib/cmake/kiv/kivConfigVersion.cmake
                        lib/pkgconfig/kiv.pc include/kiv/bar/KivExplorerBar.h bin/kiv-preview)
    if(NOT EXISTS "${prefix}/${file}")
      message(FATAL_ERROR "the install has no ${file}")
    endif()
  endforeach()

elseif(STEP STREQUAL "find_package")
  set(dir "${WORK}/find_package")
  file(REMOVE_RECURSE "${dir}")
  run("configuring the examples" "${CMAKE_COMMAND}" -S "${SOURCE}/examples" -B "${dir}" -G "${GENERATOR}"
      "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${prefix}")
  run("building the examples" "${CMAKE_COMMAND}" --build "${dir}")

elseif(STEP STREQUAL "pkg_config")
  set(dir "${WORK}/pkg_config")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  find_program(PKG_CONFIG pkg-config REQUIRED)
  set(ENV{PKG_CONFIG_PATH} "${prefix}/lib/pkgconfig")
  foreach(query IN ITEMS cflags libs)
    execute_process(COMMAND "${PKG_CONFIG}" --${query} kiv RESULT_VARIABLE code
                    OUTPUT_VARIABLE ${query} ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "pkg-config --${query} kiv failed:\n${err}")
    endif()
    separate_arguments(${query} UNIX_COMMAND "${${query}}")
  endforeach()
  execute_process(COMMAND "${PKG_CONFIG}" --variable=libdir kiv OUTPUT_VARIABLE libdir
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  # A shared build's libraries are found where the package put them.
  set(launcher "$ENV{CMAKE_CXX_COMPILER_LAUNCHER}")
  run("compiling with pkg-config" ${launcher} "${CXX}" ${cflags} "${SOURCE}/examples/minimal/Minimal.cpp"
      -o "${dir}/kiv_example_minimal" ${libs} "-Wl,-rpath,${libdir}")

else()
  message(FATAL_ERROR "Consume.cmake: unknown STEP '${STEP}'")
endif()
