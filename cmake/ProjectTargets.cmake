# Helpers that give every target of ours the same shape: include root, warnings, whole-archive
# linking of our libraries (their static registrars must survive the linker).

include_guard(GLOBAL)

# project_apply_warnings(<target>)
function(project_apply_warnings target)
  target_compile_options(${target} PRIVATE ${PROJECT_WARNING_FLAGS})
endfunction()

# project_link_whole(<target> <PUBLIC|PRIVATE|INTERFACE> <library>...)
# Links each of our libraries whole, so objects that are only reached through static
# registration are kept.
function(project_link_whole target scope)
  foreach(library IN LISTS ARGN)
    target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endforeach()
endfunction()

# project_sources(<out> <folder> [EXCLUDE <subfolder>...]): every .cpp below <folder>, leaving
# out the subfolders that build as targets of their own.
function(project_sources out folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  foreach(subfolder IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${folder}/${subfolder}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# project_add_library(<name> [DEPENDS <library>...] [LINK <outside target>...] [EXCLUDE <subfolder>...])
# One static library from every .cpp below the calling folder, except the excluded subfolders.
# A folder with no source yet still yields a library (from a generated empty source), so the
# targets that link it build.
function(project_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;LINK;EXCLUDE")
  project_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}" EXCLUDE ${arg_EXCLUDE})
  if(NOT sources)
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${name}_placeholder.cpp")
    file(CONFIGURE OUTPUT "${placeholder}"
      CONTENT "// The ${name} library has no source of its own yet.\n")
    set(sources "${placeholder}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_features(${name} PUBLIC cxx_std_20)
  project_apply_warnings(${name})
  project_link_whole(${name} PUBLIC ${arg_DEPENDS})
  if(arg_LINK)
    target_link_libraries(${name} PUBLIC ${arg_LINK})
  endif()
endfunction()

# project_add_executable(<name> SOURCES <file>... [LINK <library>...] [EXTRA <outside target>...])
function(project_add_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK;EXTRA")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  project_apply_warnings(${name})
  project_link_whole(${name} PRIVATE ${arg_LINK})
  if(arg_EXTRA)
    target_link_libraries(${name} PRIVATE ${arg_EXTRA})
  endif()
endfunction()
