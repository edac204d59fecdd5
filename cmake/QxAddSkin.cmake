# qx_add_skin(<target> <folder> [OUTPUT <archive>])
#
# Makes a skin archive of everything in <folder> (a folder of the source tree), as target <target> of
# the default build. The archive is <archive>, by default <target>.zip; a relative path counts from
# the folder that the programs are built in.
#
# Keep the sources as UTF-8: the build converts config.xml and Qirra.js to the UTF-16 that the library
# reads, and takes the pictures and cursors as they are, by their paths in the folder. Each .ico file
# is also copied beside the archive, where the library loads icons from. A change in the folder, a new
# file included, makes the archive again.
#
# The conversion is a small C++ program of our own, built first. In a cross build it is built for the
# machine that runs the build, with its default compiler; in a native build the project needs CXX among
# its languages.

include_guard(GLOBAL)

set(_qx_utf16_source "${CMAKE_CURRENT_LIST_DIR}/utf16")

# The converter as a target that custom commands can run; one for the whole build tree.
function(_qx_utf16_tool result)
  if(NOT TARGET qx_utf16)
    if(CMAKE_CROSSCOMPILING)
      include(ExternalProject)
      set(folder "${CMAKE_BINARY_DIR}/qx_utf16")
      set(tool "${folder}/qx_utf16${CMAKE_HOST_EXECUTABLE_SUFFIX}")
      ExternalProject_Add(qx_utf16_build
        SOURCE_DIR "${_qx_utf16_source}"
        BINARY_DIR "${folder}"
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS "${tool}"
        EXCLUDE_FROM_ALL ON)
      ExternalProject_Add_StepDependencies(qx_utf16_build build "${_qx_utf16_source}/utf16.cpp")
      add_executable(qx_utf16 IMPORTED GLOBAL)
      set_target_properties(qx_utf16 PROPERTIES IMPORTED_LOCATION "${tool}")
      add_dependencies(qx_utf16 qx_utf16_build)
    else()
      add_executable(qx_utf16 "${_qx_utf16_source}/utf16.cpp")
      set_target_properties(qx_utf16 PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endif()
  set(${result} qx_utf16 PARENT_SCOPE)
endfunction()

function(qx_add_skin target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "OUTPUT" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qx_add_skin: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  # By default beside the programs, where a host looks for its skin.
  set(programs "${CMAKE_CURRENT_BINARY_DIR}")
  if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
    set(programs "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  endif()
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config AND NOT programs MATCHES "\\$<")
    string(APPEND programs "/$<CONFIG>")
  endif()
  if(NOT arg_OUTPUT)
    set(arg_OUTPUT "${target}.zip")
  endif()
  get_filename_component(archive "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${programs}")
  get_filename_component(beside "${archive}" DIRECTORY)
  set(staging "${CMAKE_CURRENT_BINARY_DIR}/${target}.skin")

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*")
  if(NOT sources)
    message(FATAL_ERROR "qx_add_skin: ${folder} holds no files")
  endif()
  list(SORT sources)
  _qx_utf16_tool(utf16)

  set(entries "")
  set(icons "")
  foreach(name IN LISTS sources)
    set(source "${folder}/${name}")
    set(staged "${staging}/${name}")
    get_filename_component(staged_folder "${staged}" DIRECTORY)
    string(TOLOWER "${name}" key)
    if(key STREQUAL "config.xml" OR key STREQUAL "qirra.js")
      add_custom_command(OUTPUT "${staged}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${staged_folder}"
        COMMAND ${utf16} "${source}" "${staged}"
        DEPENDS "${source}" ${utf16}
        COMMENT "Converting ${name} of skin ${target}"
        VERBATIM)
    else()
      add_custom_command(OUTPUT "${staged}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${staged_folder}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${staged}"
        DEPENDS "${source}"
        VERBATIM)
    endif()
    list(APPEND entries "${staged}")
    if(key MATCHES "\\.ico$")
      get_filename_component(icon_folder "${beside}/${name}" DIRECTORY)
      add_custom_command(OUTPUT "${beside}/${name}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${icon_folder}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${beside}/${name}"
        DEPENDS "${source}"
        VERBATIM)
      list(APPEND icons "${beside}/${name}")
    endif()
  endforeach()

  add_custom_command(OUTPUT "${archive}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${beside}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${archive}"
    COMMAND "${CMAKE_COMMAND}" -E tar cf "${archive}" --format=zip -- ${sources}
    WORKING_DIRECTORY "${staging}"
    DEPENDS ${entries}
    COMMENT "Packing skin ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${archive}" ${icons})
endfunction()
