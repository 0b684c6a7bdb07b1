# Compiler settings shared by every target of the project.
add_library(saltreach_options INTERFACE)
target_compile_options(saltreach_options INTERFACE -Wall -Wextra)
if(SALTREACH_WERROR)
  target_compile_options(saltreach_options INTERFACE -Werror)
endif()
target_compile_definitions(saltreach_options INTERFACE
  SALTREACH_VERSION="${PROJECT_VERSION}"
  SALTREACH_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources/")
target_include_directories(saltreach_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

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
  endif()
endfunction()
