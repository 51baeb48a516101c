# Helpers shared by every module's CMakeLists.

# velmar_dist(<target> <relative path in dist/>): copy the built file into dist/ after each build.
function(velmar_dist target relpath)
  get_filename_component(dir "${VELMAR_DIST_DIR}/${relpath}" DIRECTORY)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:${target}>" "${VELMAR_DIST_DIR}/${relpath}"
    VERBATIM)
endfunction()

# velmar_windows_program(<target> [GUI]): flags every shipped Windows program carries.
function(velmar_windows_program target)
  cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
  if(ARG_GUI)
    target_link_options(${target} PRIVATE -mwindows)
  endif()
  target_link_options(${target} PRIVATE -municode)
  # Linked into the program itself (not a library) so that it replaces the runtime's import.
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/programs/XpCompat_win.cpp)
  target_compile_options(${target} PRIVATE -Os -ffunction-sections -fdata-sections)
  target_link_options(${target} PRIVATE -Wl,--gc-sections -s -Wl,-Map=$<TARGET_FILE:${target}>.map)
endfunction()

# velmar_platform_sources(<var>): drops *_win.cpp on Linux and *_posix.cpp on Windows.
function(velmar_platform_sources var)
  set(out)
  foreach(f ${${var}})
    if(f MATCHES "_win\\.cpp$" AND NOT VELMAR_WINDOWS)
      continue()
    endif()
    if(f MATCHES "_posix\\.cpp$" AND VELMAR_WINDOWS)
      continue()
    endif()
    list(APPEND out ${f})
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# velmar_module_library(<name> <dir>... [LIBS ...]): a static library of every .cpp below the
# folders, platform files filtered, program entry points (*Main.cpp, *Main_win.cpp) left out.
function(velmar_module_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${d}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "Main(_win|_posix)?\\.cpp$")
  velmar_platform_sources(sources)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()
