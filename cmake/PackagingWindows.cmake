# `cmake --build build/windows --target package` makes
# tarnwick-cli-<version>-win64.zip: one folder holding tarnwick-cli.exe, a
# short README for Windows, our licence, and the copyright files of the
# libraries linked into the program (libogg, libvorbis, TagLib) as Debian's
# source packages give them.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows/README.txt ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT cli)
install(FILES ${TARNWICK_WINDOWS_DEPS}/licences/libogg.copyright ${TARNWICK_WINDOWS_DEPS}/licences/libvorbis.copyright
  ${TARNWICK_WINDOWS_DEPS}/licences/taglib.copyright DESTINATION licences COMPONENT cli)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tarnwick-cli)
set(CPACK_PACKAGE_FILE_NAME tarnwick-cli-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL cli)
include(CPack)
