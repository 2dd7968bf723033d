# SPDX-License-Identifier: MIT
# The installed package: libraries, headers, kiv-preview, a CMake package (find_package(kiv)
# with the targets kiv::NAME and kiv_embed_resources) and a pkg-config file (kiv.pc).

include(CMakePackageConfigHelpers)

set(KIV_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/kiv")
get_property(kiv_targets GLOBAL PROPERTY KIV_EXPORTED_TARGETS)

install(TARGETS ${kiv_targets} EXPORT kivTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT kiv_development
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT kiv_runtime NAMELINK_COMPONENT kiv_development
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT kiv_runtime)
install(EXPORT kivTargets NAMESPACE kiv:: DESTINATION "${KIV_CMAKE_DIR}" COMPONENT kiv_development)

# The forwarding headers of moved files sit at their old places beside the others. The
# one that forwards to a demo program is not part of the library.
file(GLOB kiv_compat_headers "${PROJECT_SOURCE_DIR}/compat/platform/ui/*.h")
list(FILTER kiv_compat_headers EXCLUDE REGEX "/ControlGallery\\.h$")
install(FILES ${kiv_compat_headers} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/kiv/platform/ui"
  COMPONENT kiv_development)

# Built with the accessibility bridge, the libraries need ATK and its bridge.
get_property(KIV_ATK_BRIDGE GLOBAL PROPERTY KIV_ATK_BRIDGE)
if(KIV_ATK_BRIDGE)
  set(KIV_ATK_BRIDGE ON)
  set(KIV_PC_REQUIRES_ATK " atk atk-bridge-2.0 gio-2.0")
else()
  set(KIV_ATK_BRIDGE OFF)
  set(KIV_PC_REQUIRES_ATK "")
endif()

configure_package_config_file(cmake/kivConfig.cmake.in "${PROJECT_BINARY_DIR}/kivConfig.cmake"
  INSTALL_DESTINATION "${KIV_CMAKE_DIR}")
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/kivConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/kivConfig.cmake"
    "${PROJECT_BINARY_DIR}/kivConfigVersion.cmake"
    "${PROJECT_SOURCE_DIR}/cmake/KivResources.cmake"
  DESTINATION "${KIV_CMAKE_DIR}" COMPONENT kiv_development)

# pkg-config: every library, dependants first as a static link needs them.
set(KIV_PC_LIBS "")
foreach(target IN ITEMS kiv_bar kiv_html kiv_core vcl_backend_select vcl_backend_sdl vcl_backend_headless
                        vcl_ui_stdctrls vcl_ui_styles vcl_ui_themes vcl_ui_controls vcl_ui_accessibility
                        vcl_ui_window
                        vcl_graphics vcl_rtl)
  string(APPEND KIV_PC_LIBS " -l${target}")
endforeach()
file(RELATIVE_PATH KIV_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
configure_file(cmake/kiv.pc.in "${PROJECT_BINARY_DIR}/kiv.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/kiv.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  COMPONENT kiv_development)
