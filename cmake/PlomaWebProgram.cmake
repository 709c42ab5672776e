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

# Debian's Emscripten ships its libraries prebuilt in a frozen cache, which
# has none for WebAssembly's own exceptions: with those, the link builds
# them once into a cache of ours (the same headers, so compiling needs none),
# shared by every web build folder of the checkout.
set(PLOMA_LINK_ENV "NODE_PATH=${PLOMA_NODE_MODULES}:$ENV{NODE_PATH}")
if(PLOMA_WASM_EXCEPTIONS)
  list(APPEND PLOMA_LINK_ENV "EM_CACHE=${PROJECT_SOURCE_DIR}/build/emscripten-cache" "EM_FROZEN_CACHE=")
endif()

# The loading page's own texts ("loading.*") of every string table, as one
# JSON object {"en": {"loading.start": "..."}, ...} for the page shell: the
# page speaks the player's language before the program is down.
function(ploma_loading_texts out)
  file(GLOB tables CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/strings/*.json")
  set(all "{}")
  foreach(table IN LISTS tables)
    get_filename_component(code "${table}" NAME_WE)
    file(READ "${table}" json)
    string(JSON count LENGTH "${json}" texts)
    set(own "{}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON key MEMBER "${json}" texts ${i})
      if(key MATCHES "^loading\\.")
        string(JSON text GET "${json}" texts "${key}")
        # Quoted again for JSON; the texts hold no backslashes or control characters.
        string(REPLACE "\"" "\\\"" text "${text}")
        string(JSON own SET "${own}" "${key}" "\"${text}\"")
      endif()
    endforeach()
    string(JSON all SET "${all}" "${code}" "${own}")
  endforeach()
  # Inline in a <script>: "</" would end it.
  string(REPLACE "</" "<\\/" all "${all}")
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# ploma_web_program(<target> PAGE <file.html> TITLE <title> [ASSETS <dir>]
#                   [FILES <source>@<mounted path>...] [OFFLINE])
# ASSETS is packed into <target>.data and mounted at /assets, FILES beside it
# where each names; the program starts once the package is loaded. OFFLINE
# gives the page a service worker (sw.js) that keeps the whole build for
# playing without a network.
function(ploma_web_program target)
  cmake_parse_arguments(arg "OFFLINE" "PAGE;TITLE;ASSETS" "FILES" ${ARGN})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${PLOMA_WEB_SITE_DIR}"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;${PLOMA_LINK_ENV}")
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
  set(PLOMA_WEB_OFFLINE "")
  if(arg_OFFLINE)
    set(PLOMA_WEB_OFFLINE "sw.js")
    set(offline_files ${arg_PAGE} loader.js manifest.webmanifest icons/icon-180.png icons/icon-192.png
                      icons/icon-512.png fonts/Comfortaa-Bold.ttf ${target}.js ${target}.wasm)
    if(arg_ASSETS OR arg_FILES)
      list(APPEND offline_files ${target}.data)
    endif()
    # Runs on every build: the worker names the build by the files' contents,
    # and is rewritten only when one of them changed.
    add_custom_target(${target}_offline ALL
      COMMAND "${PLOMA_NODE}" "${PROJECT_SOURCE_DIR}/web/tools/make-service-worker.mjs" "${PLOMA_WEB_SITE_DIR}"
              "${PROJECT_SOURCE_DIR}/web/sw.js" ${offline_files}
      COMMENT "Writing the service worker of ${arg_PAGE}"
      VERBATIM)
    add_dependencies(${target}_offline ${target})
    add_dependencies(ploma_web_site ${target}_offline)
  endif()
  ploma_loading_texts(PLOMA_WEB_LOADING_TEXTS)
  configure_file("${PROJECT_SOURCE_DIR}/web/shell.html" "${PLOMA_WEB_SITE_DIR}/${arg_PAGE}" @ONLY)
  add_dependencies(${target} ploma_web_shell)
  add_dependencies(ploma_web_site ${target})
endfunction()
