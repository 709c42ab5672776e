# What `cmake --install` lays out and CPack packs (.tar.gz, .deb): the
# program, its assets and its font with the font's licence, so that the
# installed program finds them beside itself (app/InstallLayout.hpp):
#   bin/ploma
#   share/ploma/assets/...
#   share/ploma/fonts/Comfortaa-Bold.ttf, OFL.txt
#   share/doc/ploma/LICENSE, THIRD_PARTY_NOTICES.md

install(TARGETS ploma RUNTIME DESTINATION bin)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/ploma/assets
        PATTERN "README.md" EXCLUDE)
if(NOT PLOMA_UI_FONT)
  message(FATAL_ERROR "the game's font Comfortaa-Bold.ttf is missing, so no package can ship it; "
                      "run scripts/setup core")
endif()
# Debian keeps the font's licence compressed; the package carries it plain.
set(ploma_font_licence "${CMAKE_BINARY_DIR}/font-licence/OFL.txt")
if(NOT EXISTS "${ploma_font_licence}")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/font-licence")
  execute_process(COMMAND gzip -dc /usr/share/doc/fonts-comfortaa/OFL.txt.gz OUTPUT_FILE "${ploma_font_licence}"
                  RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE "${ploma_font_licence}")
    message(FATAL_ERROR "the font's licence /usr/share/doc/fonts-comfortaa/OFL.txt.gz cannot be read; "
                        "run scripts/setup core")
  endif()
endif()
install(FILES "${PLOMA_UI_FONT}" "${ploma_font_licence}" DESTINATION share/ploma/fonts)
# scripts/release names a notices file with Debian's full licence texts added.
set(PLOMA_NOTICES_FILE "${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES.md" CACHE FILEPATH
    "The third-party notices a package ships")
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION share/doc/ploma)
install(FILES "${PLOMA_NOTICES_FILE}" DESTINATION share/doc/ploma RENAME THIRD_PARTY_NOTICES.md)

set(CPACK_PACKAGE_NAME ploma)
set(CPACK_PACKAGE_VENDOR "The Ploma developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A casual 3D farming game: sow, harvest, sell and grow your farm")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "ploma-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Ploma developers <ploma@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the program links (SDL2, OpenAL Soft, EGL, GLES) as
# dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
