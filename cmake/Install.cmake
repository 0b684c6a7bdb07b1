# Installation and packaging: the program, its resources, the desktop entry, the icons, the
# AppStream metadata and the manual page, laid out as a Linux desktop expects them below the
# prefix (DESTDIR honoured); and a Debian package of the same tree whose dependencies come
# from the libraries the program really links (dpkg-shlibdeps).
include(GNUInstallDirs)

set(SALTREACH_APP_ID "com.pelwick.saltreach")
# The date of this version's release, shown in the metadata and the manual page.
set(SALTREACH_RELEASE_DATE "2026-12-12")

# The metadata names the home page only when the build has a web address.
set(SALTREACH_METAINFO_URL "")
if(SALTREACH_WEB_ADDRESS)
  set(SALTREACH_METAINFO_URL "\n  <url type=\"homepage\">${SALTREACH_WEB_ADDRESS}</url>")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SALTREACH_WEB_ADDRESS}")
endif()

set(SALTREACH_DIST_DIR "${PROJECT_SOURCE_DIR}/dist")
set(SALTREACH_DIST_OUT "${PROJECT_BINARY_DIR}/dist")
configure_file("${SALTREACH_DIST_DIR}/${SALTREACH_APP_ID}.metainfo.xml.in"
               "${SALTREACH_DIST_OUT}/${SALTREACH_APP_ID}.metainfo.xml" @ONLY)
configure_file("${SALTREACH_DIST_DIR}/saltreach.6.in" "${SALTREACH_DIST_OUT}/saltreach.6" @ONLY)

# The window shows the 64-pixel desktop icon: its PNG bytes are compiled into the SDL layer.
set(SALTREACH_WINDOW_ICON "${SALTREACH_DIST_DIR}/icons/hicolor/64x64/apps/${SALTREACH_APP_ID}.png")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                          "${SALTREACH_WINDOW_ICON}")
file(READ "${SALTREACH_WINDOW_ICON}" icon_hex HEX)
string(LENGTH "${icon_hex}" icon_hex_length)
math(EXPR icon_size "${icon_hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," icon_bytes "${icon_hex}")
file(CONFIGURE OUTPUT "${SALTREACH_DIST_OUT}/WindowIconData.cpp" CONTENT
"// Made by the build from ${SALTREACH_APP_ID}.png (64 x 64); do not edit.
namespace Vela {
extern const unsigned char kWindowIconPng[] = {
${icon_bytes}};
extern const unsigned long kWindowIconPngSize = ${icon_size};
}  // namespace Vela
")
target_sources(vela_platform_sdl PRIVATE "${SALTREACH_DIST_OUT}/WindowIconData.cpp")

install(TARGETS saltreach RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The running program finds these as ../share/saltreach/ beside its own folder.
set(SALTREACH_DATA_DEST "${CMAKE_INSTALL_DATADIR}/saltreach")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/resources/images" "${PROJECT_SOURCE_DIR}/resources/sounds"
                  "${PROJECT_SOURCE_DIR}/resources/music" "${PROJECT_SOURCE_DIR}/resources/data"
        DESTINATION "${SALTREACH_DATA_DEST}")
install(FILES "${PROJECT_SOURCE_DIR}/resources/loader_pelwick.jpg"
              "${PROJECT_SOURCE_DIR}/resources/haldenlogo.jpg"
              "${PROJECT_SOURCE_DIR}/resources/CREDITS"
        DESTINATION "${SALTREACH_DATA_DEST}")

install(FILES "${SALTREACH_DIST_DIR}/${SALTREACH_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${SALTREACH_DIST_OUT}/${SALTREACH_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${SALTREACH_DIST_DIR}/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${SALTREACH_DIST_OUT}/saltreach.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# cpack -G DEB
set(CPACK_PACKAGE_NAME "saltreach")
set(CPACK_PACKAGE_VENDOR "Pelwick")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based pirate puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Saltreach is a single-player, turn-based puzzle game. Your ship sails an 11 x 11 sea \
among islands while pirate ships close in one square a turn; pirates that run into an \
island, a wreck or each other sink, and broadsides sink the rest. Whirlpools, five kinds \
of enemy, treasure hunts, three skill levels, a tutorial, high scores, music and sound.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Saltreach maintainers <saltreach@pelwick.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The system font is opened as a file at run time, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Opened when first wanted (the system font, the internet services), so no linked library
# names them either; the game runs without them, saying once what it leaves out.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-ttf-2.0-0, libcurl4")
include(CPack)
