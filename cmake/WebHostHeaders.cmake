# Emscripten builds against its own sysroot and must never see the host's
# /usr/include (glibc headers would shadow the sysroot's). The header-only
# libraries we take from Debian are therefore exposed through a staging folder
# that holds links to just their own header trees, with package configs that
# find_package() picks up in place of Debian's.

set(_ploma_host_include "${CMAKE_BINARY_DIR}/host-include")
set(_ploma_host_packages "${CMAKE_BINARY_DIR}/host-packages")

include(CMakePackageConfigHelpers)

# ploma_web_host_package(<package> <target> <debian config dir> <header dir or file>...)
function(ploma_web_host_package package target config_dir)
  foreach(entry IN LISTS ARGN)
    if(NOT EXISTS "/usr/include/${entry}")
      message(FATAL_ERROR "web build: /usr/include/${entry} is missing; run scripts/setup core web")
    endif()
    if(NOT EXISTS "${_ploma_host_include}/${entry}")
      get_filename_component(parent "${_ploma_host_include}/${entry}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "/usr/include/${entry}" "${_ploma_host_include}/${entry}" SYMBOLIC)
    endif()
  endforeach()

  # Take the version Debian ships so version requirements keep meaning something.
  file(GLOB version_file "${config_dir}/*ConfigVersion.cmake" "${config_dir}/*-config-version.cmake")
  if(NOT version_file)
    message(FATAL_ERROR "web build: no package version file for ${package} in ${config_dir}; run scripts/setup core web")
  endif()
  list(GET version_file 0 version_file)
  file(STRINGS "${version_file}" version_line REGEX "set\\(PACKAGE_VERSION \"[^\"]+\"\\)")
  string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" version "${version_line}")

  set(dir "${_ploma_host_packages}/${package}")
  file(WRITE "${dir}/${package}Config.cmake"
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${_ploma_host_include}\")\n"
    "endif()\n")
  write_basic_package_version_file("${dir}/${package}ConfigVersion.cmake"
    VERSION "${version}" COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
  set(${package}_DIR "${dir}" CACHE PATH "Staged header-only package for the web build" FORCE)
endfunction()

ploma_web_host_package(glm glm::glm /usr/share/cmake/glm glm)
ploma_web_host_package(nlohmann_json nlohmann_json::nlohmann_json /usr/share/cmake/nlohmann_json nlohmann)

# stb has no package config: stage its header folder and point the platform
# layer's lookup at it.
if(NOT EXISTS "${_ploma_host_include}/stb")
  if(NOT EXISTS "/usr/include/stb")
    message(FATAL_ERROR "web build: /usr/include/stb is missing; run scripts/setup core web")
  endif()
  file(MAKE_DIRECTORY "${_ploma_host_include}")
  file(CREATE_LINK "/usr/include/stb" "${_ploma_host_include}/stb" SYMBOLIC)
endif()
set(PLOMA_STB_INCLUDE "${_ploma_host_include}" CACHE PATH "Staged stb headers for the web build" FORCE)
