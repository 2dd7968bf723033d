# SPDX-License-Identifier: MIT
# Shared build settings and the helpers every folder uses.

add_library(kiv_warnings INTERFACE)
target_compile_options(kiv_warnings INTERFACE -Wall -Wextra -Wpedantic)

add_library(kiv_sanitizers INTERFACE)
if(KIV_SANITIZE)
  target_compile_options(kiv_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kiv_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# The headers of a folder are installed under include/kiv/<folder>, so a program can name
# them <kiv/bar/KivExplorerBar.h> or, as the library itself does, "bar/KivExplorerBar.h".
# The same two forms work in the build tree: include/kiv/<folder> there links to the sources.
set(KIV_BUILD_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include")
foreach(folder IN ITEMS bar core html platform)
  if(NOT EXISTS "${KIV_BUILD_INCLUDE_DIR}/kiv/${folder}")
    file(MAKE_DIRECTORY "${KIV_BUILD_INCLUDE_DIR}/kiv")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${KIV_BUILD_INCLUDE_DIR}/kiv/${folder}" SYMBOLIC)
  endif()
endforeach()

# kiv_install_headers(): the public headers of the calling folder (not the private *_p.h).
function(kiv_install_headers)
  if(NOT KIV_INSTALL)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER headers EXCLUDE REGEX "_p\\.h$")
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  install(FILES ${headers} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/kiv/${folder}" COMPONENT kiv_development)
endfunction()

# kiv_export_library(<target>): the library joins the package as kiv::<name>, in the build
# tree too, where <name> drops the kiv_ prefix and vcl_backend_ becomes backend_
# (kiv_bar is kiv::bar, vcl_backend_sdl kiv::backend_sdl, vcl_ui kiv::vcl_ui).
function(kiv_export_library target)
  string(REGEX REPLACE "^kiv_" "" name "${target}")
  string(REGEX REPLACE "^vcl_backend_" "backend_" name "${name}")
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(kiv::${name} ALIAS ${target})
  set_property(GLOBAL APPEND PROPERTY KIV_EXPORTED_TARGETS ${target})
endfunction()

# kiv_add_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# One library per folder: every .cpp directly in the folder belongs to it. Static unless
# BUILD_SHARED_LIBS is on; position-independent either way, so a static build can go into
# a consumer's shared library.
function(kiv_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} ${sources})
  # Installed shared libraries find the ones they need beside them.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON INSTALL_RPATH "$ORIGIN")
  target_compile_features(${target} PUBLIC cxx_std_20)
  # compat/ keeps the include paths of headers that moved into sub-system folders; the
  # installed package puts those forwarding headers beside the others.
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/compat>
    $<BUILD_INTERFACE:${KIV_BUILD_INCLUDE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kiv>)
  target_link_libraries(${target}
    PUBLIC ${ARG_DEPS} $<BUILD_INTERFACE:kiv_sanitizers>
    PRIVATE ${ARG_PRIVATE_DEPS} $<BUILD_INTERFACE:kiv_warnings>)
  kiv_export_library(${target})
  kiv_install_headers()
endfunction()

set(KIV_TEST_FONTCONFIG_FILE "${PROJECT_SOURCE_DIR}/tests/support/fonts.conf")

# kiv_add_test_suite(<name> DIR <folder> DEPS <targets>...)
# One test program per tested folder, each test case registered with CTest.
function(kiv_add_test_suite name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock kiv_test_support kiv_warnings)
  target_compile_definitions(${name} PRIVATE KIV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The tests see only the fonts of tests/support/fonts.conf, whatever else is installed.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KIV_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "FONTCONFIG_FILE=set:${KIV_TEST_FONTCONFIG_FILE}")
endfunction()
