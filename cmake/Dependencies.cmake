# The libraries of other projects the tree uses, each found once here for
# every folder: one pkg-config prefix per set of modules.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Encoding Ogg Vorbis (the engine) and decoding it (playback, the tests).
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET GLOBAL vorbisenc vorbis ogg)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET GLOBAL vorbisfile vorbis ogg)

# Sound output: OpenAL::OpenAL.
find_package(OpenAL REQUIRED)
