# Each library's headers are reached as "<folder>/Header.h". So that a library
# sees only its own headers and those of the libraries it links, every folder
# gets an include root of its own in the build tree holding one link to it;
# the library publishes that root, and nothing publishes the source tree as a
# whole. An include that goes up a layer then fails to build.
function(ward_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
