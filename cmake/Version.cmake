# One version for everything the programs and packages tell: project(VERSION)
# ("1.0.0") in tarnwick-cli --version, Tarnwick --version, the manual pages'
# footers, the packages and the AppStream release. Only the window's caption
# keeps its own form, the major number, a dot and the minor in two digits
# ("Tarnwick Ver.1.00").
if(PROJECT_VERSION_MINOR LESS 10)
  set(TARNWICK_CAPTION_VERSION ${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR})
else()
  set(TARNWICK_CAPTION_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
endif()
add_library(tarnwick_version INTERFACE)
target_compile_definitions(tarnwick_version INTERFACE TARNWICK_VERSION="${PROJECT_VERSION}"
  TARNWICK_CAPTION_VERSION="${TARNWICK_CAPTION_VERSION}")
