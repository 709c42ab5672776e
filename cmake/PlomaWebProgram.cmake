# Web programs: each links to <name>.js/.wasm (and <name>.data for its
# assets) in one site folder beside the page shell, ready to be served.

set(PLOMA_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site")
add_custom_target(ploma_web_site ALL)

# Debian's Emscripten runs its JavaScript optimiser under node and needs
# Debian's own module folder (node-acorn) on NODE_PATH; the link step gets it
# here so a build started without the preset's environment links as well.
find_path(PLOMA_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PLOMA_NODE_MODULES)
  message(FATAL_ERROR "web build: Debian's node-acorn is missing (Emscripten's optimiser needs it); "
                      "run scripts/setup web")
endif()
find_program(PLOMA_NODE node REQUIRED)

# ploma_web_program(<target> PAGE <file.html> TITLE <title> [ASSETS <dir>]
#                   [FILES <source>@<mounted path>...])
# ASSETS is packed into <target>.data and mounted at /assets, FILES beside it
# where each names; the program starts once the package is loaded.
function(ploma_web_program target)
  cmake_parse_arguments(arg "" "PAGE;TITLE;ASSETS" "FILES" ${ARGN})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${PLOMA_WEB_SITE_DIR}"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${PLOMA_NODE_MODULES}:$ENV{NODE_PATH}")
  if(arg_ASSETS)
    file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${arg_ASSETS}/*")
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${arg_ASSETS}@/assets")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files})
  endif()
  foreach(file IN LISTS arg_FILES)
    string(REGEX REPLACE "@.*$" "" source "${file}")
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${file}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${source}")
  endforeach()

  set(PLOMA_WEB_SCRIPT "${target}.js")
  set(PLOMA_WEB_TITLE "${arg_TITLE}")
  configure_file("${PROJECT_SOURCE_DIR}/web/shell.html" "${PLOMA_WEB_SITE_DIR}/${arg_PAGE}" @ONLY)
  add_dependencies(${target} ploma_web_shell)
  add_dependencies(ploma_web_site ${target})
endfunction()
