# lumt_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
# Globbing keeps a new source file from needing an edit here; CONFIGURE_DEPENDS
# makes the build notice added files.
function(lumt_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
