# `cmake --build <tree> --target package` makes a Debian package of what the
# install rules put under /usr. Its library dependencies are read from the
# binaries by dpkg-shlibdeps.
set(TARNWICK_PACKAGE_MAINTAINER "Tarnwick maintainers <maintainers@tarnwick.invalid>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_CONTACT "${TARNWICK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert WAV files to Ogg Vorbis files")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tarnwick converts batches of 16-bit PCM WAV files into Ogg Vorbis files.\n"
  "Files and folders dropped on its list are converted at the chosen quality,\n"
  "beside their inputs or into one output folder; a result window lists the\n"
  "outputs, shows the files that failed and plays the outputs.\n"
  "tarnwick-cli runs the same conversion from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARNWICK_GUI)
  # Loaded at run time, so no binary names them: a font with the glyphs of
  # the dialogs' Japanese texts, and Qt's SVG plugins that draw the window icon.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, libqt6svg6")
endif()
include(CPack)
