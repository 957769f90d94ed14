# Compiles every header of a library alone, in a generated one-line source (#include "X.h"), so a
# header that misses an include of its own fails the build instead of working by the luck of the
# includes before it. The sources see the library's own include paths, definitions and options
# (its private ones too) but not the precompiled header, so a missing standard include shows as
# well. Only objects are built; nothing links them.
#
#   isle_check_headers(<library> <check-target> <header>...)
#
# Headers are given as absolute paths under src/; each source is named after its header's path.
function(isle_check_headers library target)
  set(sources)
  foreach(header ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${header})
    string(REGEX REPLACE "\\.h$" ".cpp" source_rel ${rel})
    set(source ${CMAKE_BINARY_DIR}/header_check/${source_rel})
    # CONFIGURE rewrites the file only when its text changes: a new cmake run rebuilds nothing.
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${rel}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  add_library(${target} OBJECT ${sources})
  set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON UNITY_BUILD OFF)
  # The library's own settings, and the usage requirements of everything it links (so system
  # headers stay system headers); nothing is linked, an OBJECT library only compiles.
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
    get_target_property(${property} ${library} ${property})
    if(NOT ${property})
      set(${property})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${INCLUDE_DIRECTORIES})
  target_compile_definitions(${target} PRIVATE ${COMPILE_DEFINITIONS})
  target_compile_options(${target} PRIVATE ${COMPILE_OPTIONS})
  target_link_libraries(${target} PRIVATE ${LINK_LIBRARIES})
endfunction()
