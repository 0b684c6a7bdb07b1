# Compiler settings shared by every target of the project.
add_library(saltreach_options INTERFACE)
target_compile_options(saltreach_options INTERFACE -Wall -Wextra)
if(SALTREACH_WERROR)
  target_compile_options(saltreach_options INTERFACE -Werror)
endif()
target_compile_definitions(saltreach_options INTERFACE
  SALTREACH_VERSION="${PROJECT_VERSION}"
  SALTREACH_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources/")

if(SALTREACH_SANITIZE)
  add_compile_options(-fsanitize=${SALTREACH_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${SALTREACH_SANITIZE})
endif()

# Gathers the sources of one folder and its subfolders; new files join the build without
# editing CMake.
function(saltreach_glob out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The same for one folder alone.
function(saltreach_glob_flat out)
  file(GLOB files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A static library of the .cpp files under `folder` (relative to the calling directory);
# FLAT leaves its subfolders out. No library is made while the folder has no sources.
function(saltreach_area_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "FLAT" "" "")
  if(arg_FLAT)
    saltreach_glob_flat(sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  else()
    saltreach_glob(sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    if(arg_FLAT)
      saltreach_include_root(${name} ${folder} FLAT)
    else()
      saltreach_include_root(${name} ${folder})
    endif()
  endif()
endfunction()

# The layering, checked where an include is written. Headers are included by their path
# below src/ ("graphics/Graphics.h"), but src/ itself is on no include path: each library
# gets a folder of its own in the build tree that holds only a link to its source folder
# (FLAT: links to the folder's own headers, not its subfolders), as `folder` below that
# root. The root is a PUBLIC include folder, so a library sees its own headers and those
# of the libraries it links, and an include of any other library's header fails to compile.
function(saltreach_include_root name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "FLAT" "" "")
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(REMOVE_RECURSE ${root})
  if(arg_FLAT)
    file(MAKE_DIRECTORY ${root}/${folder})
    saltreach_glob_flat(headers ${source}/*.h)
    foreach(header IN LISTS headers)
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${header_name} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
endfunction()
