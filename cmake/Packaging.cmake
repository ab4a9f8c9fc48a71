# Installing and packaging: the program, its assets in share/stairshot, the desktop
# entry, icons, AppStream metainfo and the man page; `cpack -G DEB` makes a .deb.
include(GNUInstallDirs)

set(STAIRSHOT_APP_ID net.stairshot.Stairshot)
# The date of the version in project(); the release notes are in the metainfo template.
set(STAIRSHOT_RELEASE_DATE 2026-12-23)
set(STAIRSHOT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the game, for AppStream")
set(STAIRSHOT_SCREENSHOT_URL "" CACHE STRING
    "Web address of the screenshot listed in the AppStream file (none listed when empty)")
set(STAIRSHOT_MAINTAINER "The Stairshot developers" CACHE STRING "Maintainer field of the .deb")

set(STAIRSHOT_INSTALL_ASSETS "${CMAKE_INSTALL_FULL_DATADIR}/stairshot")
# Where the program finds its assets once installed, relative to itself, so an install
# under any prefix (or a package) works from any working directory.
file(RELATIVE_PATH STAIRSHOT_ASSETS_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
     "${STAIRSHOT_INSTALL_ASSETS}")
# Only the file that looks them up gets them, so changing the prefix rebuilds one file.
set_property(SOURCE engine/core/AssetRoot.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "STAIRSHOT_ASSETS_FROM_BIN=\"${STAIRSHOT_ASSETS_FROM_BIN}\""
  "STAIRSHOT_INSTALL_ASSETS=\"${STAIRSHOT_INSTALL_ASSETS}\"")

# Icons for the hicolor theme, rendered from the one SVG at build time.
set(STAIRSHOT_ICON_SIZES 16 22 24 32 48 64 128 256 512)
add_executable(stairshot_icon tools/render_icon.cpp)
target_compile_options(stairshot_icon PRIVATE ${STAIRSHOT_WARNINGS})
target_link_libraries(stairshot_icon PRIVATE PkgConfig::SDL2)
set(STAIRSHOT_ICON_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")
set(STAIRSHOT_ICON_PNGS)
foreach(size ${STAIRSHOT_ICON_SIZES})
  list(APPEND STAIRSHOT_ICON_PNGS "${STAIRSHOT_ICON_DIR}/${size}x${size}/apps/stairshot.png")
endforeach()
add_custom_command(OUTPUT ${STAIRSHOT_ICON_PNGS}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy
          $<TARGET_FILE:stairshot_icon> "${CMAKE_SOURCE_DIR}/assets/sprites/stairshot.svg"
          "${STAIRSHOT_ICON_DIR}" ${STAIRSHOT_ICON_SIZES}
  DEPENDS stairshot_icon "${CMAKE_SOURCE_DIR}/assets/sprites/stairshot.svg"
  COMMENT "Rendering the icons")
add_custom_target(stairshot_icons ALL DEPENDS ${STAIRSHOT_ICON_PNGS})

# The texts that carry the version, date or install paths.
if(STAIRSHOT_SCREENSHOT_URL)
  set(STAIRSHOT_SCREENSHOTS "  <screenshots>
    <screenshot type=\"default\">
      <caption>A duel on the stair: the hero draws while coins fly to the counter</caption>
      <image type=\"source\" width=\"540\" height=\"960\">${STAIRSHOT_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>")
else()
  set(STAIRSHOT_SCREENSHOTS "")
  message(STATUS "No STAIRSHOT_SCREENSHOT_URL: the AppStream file lists no screenshot")
endif()
set(STAIRSHOT_DIST "${CMAKE_BINARY_DIR}/dist")
configure_file(dist/${STAIRSHOT_APP_ID}.metainfo.xml.in
               "${STAIRSHOT_DIST}/${STAIRSHOT_APP_ID}.metainfo.xml" @ONLY)
configure_file(dist/stairshot.6.in "${STAIRSHOT_DIST}/stairshot.6" @ONLY)
# Debian ships man pages compressed.
file(ARCHIVE_CREATE OUTPUT "${STAIRSHOT_DIST}/stairshot.6.gz" PATHS "${STAIRSHOT_DIST}/stairshot.6"
     FORMAT raw COMPRESSION GZip)

install(TARGETS stairshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stairshot
        PATTERN README.md EXCLUDE)
install(FILES dist/${STAIRSHOT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${STAIRSHOT_DIST}/${STAIRSHOT_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${STAIRSHOT_ICON_DIR}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES assets/sprites/stairshot.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${STAIRSHOT_DIST}/stairshot.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME stairshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${STAIRSHOT_MAINTAINER}")
set(CPACK_PACKAGE_CONTACT "${STAIRSHOT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "archery duel up a stair of platforms")
set(CPACK_PACKAGE_DESCRIPTION
    "Stairshot is a single-player 2D archery duel. Your archer climbs a stair of platforms and
duels one enemy archer per round: drag to draw the bow, release to shoot. Between battles
you upgrade heroes and bows, spin the reward wheel and collect daily gifts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from dpkg-shlibdeps (see DebDepends.cmake); the font is opened by path at
# run time, so no scan can find it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STAIRSHOT_PROGRAM "${CMAKE_BINARY_DIR}/stairshot")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/DebDepends.cmake")
include(CPack)

# The install and package tests drive this build's own cmake and cpack.
set_property(SOURCE tests/app/InstallTest.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "STAIRSHOT_BUILD_DIR=\"${CMAKE_BINARY_DIR}\""
  "STAIRSHOT_CMAKE=\"${CMAKE_COMMAND}\""
  "STAIRSHOT_CPACK=\"${CMAKE_CPACK_COMMAND}\"")
# The install test installs the icons too, so building the tests builds them.
function(stairshot_tests_need_icons)
  if(TARGET stairshot_tests)
    add_dependencies(stairshot_tests stairshot_icons)
  endif()
endfunction()
cmake_language(DEFER CALL stairshot_tests_need_icons)
