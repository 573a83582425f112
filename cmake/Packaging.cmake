# `cmake --build <tree> --target package` makes the Debian packages of what
# the install rules put under /usr and /etc: tarnwick-cli (the command line)
# and tarnwick (the dialogs, which depend on it, so that installing the
# program brings both of its front ends, in the same version). Their
# library dependencies are read from the binaries by dpkg-shlibdeps.
set(TARNWICK_DEB_MAINTAINER "Tarnwick developers <dev@tarnwick.org>"
  CACHE STRING "Maintainer field of the Debian packages")
set(TARNWICK_DEB_VERSION ${PROJECT_VERSION}-1)

# Each package carries the licence and the changelog in its documentation
# folder, as Debian's policy asks of every package, and its lintian
# overrides, each with its reason.
set(debian_doc ${CMAKE_CURRENT_BINARY_DIR}/debian-doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian_doc}/changelog.Debian @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${debian_doc}/changelog.Debian.gz
  COMMAND ${GZIP} --best --no-name --keep --force ${debian_doc}/changelog.Debian
  DEPENDS ${debian_doc}/changelog.Debian
  VERBATIM)
add_custom_target(tarnwick_debian_changelog ALL DEPENDS ${debian_doc}/changelog.Debian.gz)
set(package_components cli)
if(TARNWICK_GUI)
  list(APPEND package_components gui)
endif()
foreach(component IN LISTS package_components)
  if(component STREQUAL cli)
    set(package tarnwick-cli)
  else()
    set(package tarnwick)
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${debian_doc}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package} COMPONENT ${component})
endforeach()

# The starting settings are a configuration file: an administrator's edits
# survive upgrades.
file(WRITE ${debian_doc}/conffiles "${TARNWICK_XDG_CONFIG_DIR}/Tarnwick/Tarnwick.ini\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_CONTACT "${TARNWICK_DEB_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${package_components})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE tarnwick)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME tarnwick-cli)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION sound)
string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION
  "convert WAV files to Ogg Vorbis files from the command line\n"
  "tarnwick-cli converts batches of 16-bit PCM WAV files into Ogg Vorbis\n"
  "files from scripts and shells: files and folders named on its command line\n"
  "or read from standard input are converted at the chosen quality, beside\n"
  "their inputs or into one output folder, several files at once.")

set(CPACK_DEBIAN_GUI_PACKAGE_NAME tarnwick)
set(CPACK_DEBIAN_GUI_PACKAGE_SECTION sound)
string(CONCAT CPACK_DEBIAN_GUI_DESCRIPTION
  "convert WAV files to Ogg Vorbis files in a window\n"
  "Tarnwick converts batches of 16-bit PCM WAV files into Ogg Vorbis files.\n"
  "Files and folders dropped on its list are converted at the chosen quality,\n"
  "beside their inputs or into one output folder; a result window lists the\n"
  "outputs, shows the files that failed and plays the outputs.")
# Loaded at run time, so no binary names them: a font with the glyphs of the
# dialogs' Japanese texts, and Qt's SVG plugins that draw the window icon.
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS
  "tarnwick-cli (= ${TARNWICK_DEB_VERSION}), fonts-ipafont-gothic, libqt6svg6")
# Qt's own texts (file chooser, standard buttons) in the user's language,
# and Qt's platform plugin for Wayland sessions.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_GUI_PACKAGE_CONTROL_EXTRA ${debian_doc}/conffiles)
include(CPack)
