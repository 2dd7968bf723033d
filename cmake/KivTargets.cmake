# Shared build settings and the helpers every folder uses.

add_library(kiv_warnings INTERFACE)
target_compile_options(kiv_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)

add_library(kiv_sanitizers INTERFACE)
if(KIV_SANITIZE)
  target_compile_options(kiv_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kiv_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# kiv_add_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# One library per folder: every .cpp directly in the folder belongs to it.
function(kiv_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  # compat/ keeps the include paths of headers that moved into sub-system folders.
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/compat)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} kiv_sanitizers PRIVATE ${ARG_PRIVATE_DEPS} kiv_warnings)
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
