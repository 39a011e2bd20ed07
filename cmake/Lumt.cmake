# lumt_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR
# (an interface library when DIR has only headers). Globbing keeps a new
# source file from needing an edit here; CONFIGURE_DEPENDS makes the build
# notice added files.
function(lumt_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# lumt_precompile_headers(TARGET HEADERS...): TARGET's files start from one
# precompiled copy of HEADERS instead of parsing them again each. ccache
# caches such files only when told to ignore the precompiled header's macro
# and build time, so the target's compiler launcher says so.
function(lumt_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
  endif()
endfunction()
