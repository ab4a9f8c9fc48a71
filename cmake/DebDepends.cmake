# Read by cpack once per generator. The .deb's Depends come from dpkg-shlibdeps run on the
# one program: CPack's own scan starts `file` once per installed file, which takes half a
# minute for the game's hundreds of pictures.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(STAIRSHOT_SHLIBDEPS dpkg-shlibdeps)
  if(NOT STAIRSHOT_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is needed to build the .deb")
  endif()
  # It wants a debian/control to exist, though it reads nothing from it with -O.
  set(work "${CPACK_PACKAGE_DIRECTORY}/_shlibdeps")
  file(MAKE_DIRECTORY "${work}/debian")
  file(TOUCH "${work}/debian/control")
  execute_process(COMMAND "${STAIRSHOT_SHLIBDEPS}" -O -e "${CPACK_STAIRSHOT_PROGRAM}"
                  WORKING_DIRECTORY "${work}"
                  OUTPUT_VARIABLE found ERROR_VARIABLE why RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE_RECURSE "${work}")
  if(failed OR NOT found MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${CPACK_STAIRSHOT_PROGRAM}: ${why}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${found}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
