set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# Compile settings shared by every target of the project. Beyond -Wall
# -Wextra: shadowed names and narrowing or sign-changing conversions (sizes,
# sample counts and frame positions are 64-bit, samples 16-bit: a silent
# narrowing is a wrong result), C casts that hide which conversion is meant,
# and the class-design and format faults that compile silently otherwise.
# scripts/test builds with both compilers and these as errors.
option(TARNWICK_WERROR "Treat warnings as errors" OFF)
add_library(tarnwick_options INTERFACE)
target_compile_options(tarnwick_options INTERFACE
  -Wall -Wextra -Wpedantic
  $<$<COMPILE_LANGUAGE:CXX>:-Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-qual -Wformat=2 -Wimplicit-fallthrough>
  $<$<BOOL:${TARNWICK_WERROR}>:-Werror>)
target_compile_features(tarnwick_options INTERFACE cxx_std_20)

if(TARNWICK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Threads checked for data races. Qt is not built with the sanitizer, so the
# dialogs stay out of such a build (TARNWICK_GUI=OFF): their reports would
# be Qt's, not ours.
option(TARNWICK_SANITIZE_THREAD "Build with ThreadSanitizer (the dialogs left out)" OFF)
if(TARNWICK_SANITIZE_THREAD)
  if(TARNWICK_SANITIZE OR TARNWICK_GUI)
    message(FATAL_ERROR "TARNWICK_SANITIZE_THREAD needs TARNWICK_SANITIZE=OFF and TARNWICK_GUI=OFF")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(TARNWICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TARNWICK_FUZZ needs clang (libFuzzer)")
  endif()
  # Libraries are instrumented for coverage; each fuzz target links libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
