# Every outside library the build uses. Each one is required: a missing package stops the
# configure step with the Debian package to install (scripts/install-deps installs them all).

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  message(FATAL_ERROR "pkg-config was not found: install the Debian package 'pkg-config' (or run scripts/install-deps).")
endif()

# project_require_package(<name> DEBIAN <package> [TARGETS <target>...] [find_package arguments...])
# Looks the package up quietly and stops with a clear message when it or one of the expected
# imported targets is missing.
function(project_require_package name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DEBIAN" "TARGETS;FIND_ARGS")
  find_package(${name} ${arg_FIND_ARGS} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR
      "Required library '${name}' was not found: install the Debian package '${arg_DEBIAN}' "
      "(or run scripts/install-deps).")
  endif()
  foreach(target IN LISTS arg_TARGETS)
    if(NOT TARGET ${target})
      message(FATAL_ERROR
        "Library '${name}' was found but does not provide the CMake target '${target}'; "
        "check the installation of the Debian package '${arg_DEBIAN}'.")
    endif()
  endforeach()
  message(STATUS "Found ${name}: ${arg_TARGETS}")
endfunction()

# project_require_pkgconfig(<prefix> <module> DEBIAN <package>) -> imported target PkgConfig::<prefix>
function(project_require_pkgconfig prefix module)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "DEBIAN" "")
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${module})
  if(NOT ${prefix}_FOUND)
    message(FATAL_ERROR
      "Required library '${module}' (pkg-config) was not found: install the Debian package "
      "'${arg_DEBIAN}' (or run scripts/install-deps).")
  endif()
  message(STATUS "Found ${module} ${${prefix}_VERSION}: PkgConfig::${prefix}")
endfunction()

set(THREADS_PREFER_PTHREAD_FLAG ON)
project_require_package(Threads   DEBIAN build-essential      TARGETS Threads::Threads)
project_require_package(nlohmann_json DEBIAN nlohmann-json3-dev TARGETS nlohmann_json::nlohmann_json FIND_ARGS 3 CONFIG)
project_require_package(SQLite3   DEBIAN libsqlite3-dev       TARGETS SQLite::SQLite3)
project_require_package(OpenSSL   DEBIAN libssl-dev           TARGETS OpenSSL::SSL OpenSSL::Crypto FIND_ARGS 3)
project_require_package(CURL      DEBIAN libcurl4-openssl-dev TARGETS CURL::libcurl)
project_require_package(PNG       DEBIAN libpng-dev           TARGETS PNG::PNG)
project_require_package(Freetype  DEBIAN libfreetype-dev      TARGETS Freetype::Freetype)
project_require_package(pugixml   DEBIAN libpugixml-dev       TARGETS pugixml::pugixml FIND_ARGS CONFIG)
project_require_package(box2d     DEBIAN libbox2d-dev         TARGETS box2d::box2d FIND_ARGS CONFIG)
project_require_package(SDL2      DEBIAN libsdl2-dev          TARGETS SDL2::SDL2 FIND_ARGS CONFIG)
project_require_pkgconfig(TURBOJPEG libturbojpeg DEBIAN libturbojpeg0-dev)
# Drawing: OpenGL ES 3.0 through EGL (Mesa's drivers, its software one included).
project_require_pkgconfig(EGL egl DEBIAN libegl-dev)
project_require_pkgconfig(GLES glesv2 DEBIAN libgles-dev)

# The text renderer's default face.
set(PROJECT_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
if(NOT EXISTS "${PROJECT_DEFAULT_FONT}")
  message(FATAL_ERROR "The font ${PROJECT_DEFAULT_FONT} is missing: install the Debian package 'fonts-dejavu-core' (or run scripts/install-deps).")
endif()

if(BUILD_TESTING)
  project_require_package(GTest DEBIAN "googletest libgtest-dev libgmock-dev"
    TARGETS GTest::gtest GTest::gtest_main GTest::gmock FIND_ARGS CONFIG)

  # The loopback HTTP servers of the tests. Debian ships this library with a pkg-config file
  # only; the tests link it through the target name its upstream CMake config uses.
  find_package(httplib CONFIG QUIET)
  if(NOT TARGET httplib::httplib)
    project_require_pkgconfig(HTTPLIB cpp-httplib DEBIAN libcpp-httplib-dev)
    add_library(httplib::httplib INTERFACE IMPORTED GLOBAL)
    target_link_libraries(httplib::httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)
  endif()
endif()

if(PROJECT_BUILD_BENCHMARKS)
  project_require_package(benchmark DEBIAN libbenchmark-dev
    TARGETS benchmark::benchmark benchmark::benchmark_main FIND_ARGS CONFIG)
endif()
