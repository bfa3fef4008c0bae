# Include directories per target. Every include is written from the project's
# root ("platform/db/Connection.h"), but no target sees the whole root: each
# source folder gets an include root of its own in the build tree,
# build/include/<folder>/, which holds only that folder's headers (symbolic
# links to them, not its subfolders). A target is given the roots of its own
# folders, PUBLIC when whoever links it includes its headers, so a target can
# include the folders of what it links and nothing else; a header of a folder
# it does not link is "not found" at compile time.
#
# Which folder may include which is the table of tests/IncludeRules.cmake
# (CTest include-rules); the build enforces the links, that test the order.

# The include root of FOLDER (relative to the project's root) into RESULT.
function(despatch_include_root folder result)
  string(REPLACE "/" "." name "${folder}")
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_property(made GLOBAL PROPERTY despatch_include_root_${name})
  if(NOT made)
    # Made afresh at every configure: a header removed from the folder
    # leaves no link behind. A header added re-runs the configure.
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
    set_property(GLOBAL PROPERTY despatch_include_root_${name} TRUE)
  endif()
  set(${result} ${root} PARENT_SCOPE)
endfunction()

#   despatch_include_folders(TARGET PUBLIC|PRIVATE|INTERFACE FOLDER...)
# gives TARGET the include roots of FOLDERs.
function(despatch_include_folders target scope)
  foreach(folder ${ARGN})
    despatch_include_root(${folder} root)
    target_include_directories(${target} ${scope} ${root})
  endforeach()
endfunction()
