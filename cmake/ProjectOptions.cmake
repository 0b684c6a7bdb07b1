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

# Gathers the sources of one folder; new files join the build without editing CMake.
function(saltreach_glob out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${files} PARENT_SCOPE)
endfunction()
