# Compiler requirements and the sanitizer switches shared by every target.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR
    "This project is built with g++ 12 or newer; CMake found ${CMAKE_CXX_COMPILER_ID} "
    "${CMAKE_CXX_COMPILER_VERSION}. Configure with -DCMAKE_CXX_COMPILER=g++.")
endif()
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 12)
  message(FATAL_ERROR "g++ 12 or newer is required; found g++ ${CMAKE_CXX_COMPILER_VERSION}.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# ccache, when installed, serves repeated builds of the same sources (its cache lives outside
# the clone, so fresh clones on one machine reuse it). Paths are hashed relative to the source
# root and the build folder is left out of the hash, so two checkouts share their objects.
# ccache keeps its check of header times: a header edited while a compile reads it (another
# checkout being worked on) must not leave an object filed under the wrong header contents.
find_program(PROJECT_CCACHE ccache)
if(PROJECT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
    "CCACHE_SLOPPINESS=time_macros" "${PROJECT_CCACHE}")
endif()

option(SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TSAN "Build with ThreadSanitizer" OFF)

if(SANITIZE AND TSAN)
  message(FATAL_ERROR "SANITIZE and TSAN cannot be combined; configure one build folder for each.")
endif()

# Sanitizer flags go on every target (ours and the tools), compile and link alike, so no
# uninstrumented object of ours sneaks into an instrumented program. They come after the
# build type's flags on the command line, so their -O1 wins.
set(PROJECT_SANITIZER_ENVIRONMENT "")
if(SANITIZE)
  set(_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${_sanitizer_flags} -fno-omit-frame-pointer -O1 -g1)
  add_link_options(${_sanitizer_flags})
  # The leak checker does not follow the dynamic thread-local blocks of libraries loaded at
  # run time (the GL driver and its compiler): g++ 12's runtime misreads the size of some of
  # them and its tracer crashes at exit, depending on where the heap put them.
  set(PROJECT_SANITIZER_ENVIRONMENT "ASAN_OPTIONS=set:detect_leaks=1:intercept_tls_get_addr=0")
  message(STATUS "Sanitizers: address, undefined")
elseif(TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
  add_link_options(-fsanitize=thread)
  set(PROJECT_SANITIZER_ENVIRONMENT "TSAN_OPTIONS=set:halt_on_error=1:second_deadlock_stack=1")
  message(STATUS "Sanitizers: thread")
endif()

# Warnings for the targets we write. Third-party headers come from system include folders
# and stay quiet.
set(PROJECT_WARNING_FLAGS -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports overlapping copies inside std::string's own inlined code at -O3 (a known
  # false positive of that release); keep it visible without failing Release builds.
  list(APPEND PROJECT_WARNING_FLAGS -Wno-error=restrict)
endif()
if(TSAN)
  # g++ warns that std::atomic_thread_fence is not instrumented; that is a notice, not a fault.
  list(APPEND PROJECT_WARNING_FLAGS -Wno-error=tsan)
endif()
