# The version as the programs show it, from the project's: the major
# number, a dot and the minor in two digits ("1.00"). The dialog's caption,
# tarnwick-cli --version, the manual pages and the package all follow
# project(VERSION).
if(PROJECT_VERSION_MINOR LESS 10)
  set(TARNWICK_SHOWN_VERSION ${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR})
else()
  set(TARNWICK_SHOWN_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
endif()
add_library(tarnwick_version INTERFACE)
target_compile_definitions(tarnwick_version INTERFACE TARNWICK_VERSION="${TARNWICK_SHOWN_VERSION}")
