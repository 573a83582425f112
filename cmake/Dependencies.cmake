# The libraries of other projects the tree uses, each found once here for
# every folder: one pkg-config prefix per set of modules.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Qt 6: Core for the Qt side of the texts and of the dialog templates,
# always; Widgets for the dialogs; Test for the tests.
set(tarnwick_qt_components Core)
if(TARNWICK_GUI)
  list(APPEND tarnwick_qt_components Widgets)
endif()
if(BUILD_TESTING)
  list(APPEND tarnwick_qt_components Test)
endif()
if(NOT WIN32)
  find_package(Qt6 REQUIRED COMPONENTS ${tarnwick_qt_components})
endif()

# Encoding Ogg Vorbis (the engine) and decoding it (playback, the tests).
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET GLOBAL vorbisenc vorbis ogg)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET GLOBAL vorbisfile vorbis ogg)

# The tags of WAV input (LIST/INFO, ID3v2).
pkg_check_modules(TAGLIB REQUIRED IMPORTED_TARGET GLOBAL taglib)
if(WIN32)
  # Linked statically: its headers must not ask for a DLL's symbols.
  set_property(TARGET PkgConfig::TAGLIB APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS TAGLIB_STATIC)
endif()

# Sound output: OpenAL::OpenAL.
if(NOT WIN32)
  find_package(OpenAL REQUIRED)
endif()

# The tests: GoogleTest.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()
