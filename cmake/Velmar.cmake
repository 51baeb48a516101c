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

# The programs every package carries (the engine, the uninstaller) throw and catch nothing, ask for
# no type information and run their code on one thread, so the shipped 32-bit build compiles them
# without exception handling, run-time type information, thread-safe guards around static locals
# and unwind tables: together about a third of their image. A failed allocation ends such a program
# through abort, as the uncaught exception did before. The x86-64 test build compiles each library
# once, with the default flags, as it does for optimisation (every extra compile there costs the
# test run time; the 32-bit tier runs the shipped programs). Without interprocedural clones each
# object calls the one shared copy of a standard-library helper (std::string's allocation and
# assignment) instead of making its own specialised copy of it. Without decloned constructors a
# class's complete and base constructors stay one shared (COMDAT) function, where -Os otherwise gives
# every object its own local copy of the common body (std::string's copy and move constructors were
# in some forty objects each).
set(VELMAR_LEAN_FLAGS -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-asynchronous-unwind-tables
    -fno-unwind-tables -fno-ipa-sra -fno-ipa-cp-clone -fno-declone-ctor-dtor)
if(VELMAR_WIN_ARCH STREQUAL "i686")
  set(VELMAR_LEAN ON)
else()
  set(VELMAR_LEAN OFF)
endif()

# velmar_lean_library(<library>): <library>_lean for the programs above. In the 32-bit build the
# library's sources compiled with the lean flags, linking the _lean flavour of each library it links
# that has one; the library itself is then built only for what links it (the builder). Elsewhere
# the library itself.
function(velmar_lean_library from)
  if(NOT VELMAR_LEAN)
    add_library(${from}_lean INTERFACE)
    target_link_libraries(${from}_lean INTERFACE ${from})
    return()
  endif()
  get_target_property(sources ${from} SOURCES)
  add_library(${from}_lean STATIC ${sources})
  target_include_directories(${from}_lean PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${from}_lean PRIVATE ${VELMAR_LEAN_FLAGS})
  foreach(kind LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libs ${from} ${kind})
    set(lean)
    foreach(lib ${libs})
      if(TARGET ${lib}_lean)
        list(APPEND lean ${lib}_lean)
      else()
        list(APPEND lean ${lib})
      endif()
    endforeach()
    # LINK_LIBRARIES: what the library compiles against; INTERFACE_LINK_LIBRARIES: what its users get.
    if(kind STREQUAL "LINK_LIBRARIES")
      target_link_libraries(${from}_lean PRIVATE ${lean})
    else()
      target_link_libraries(${from}_lean INTERFACE ${lean})
    endif()
  endforeach()
  set_target_properties(${from} PROPERTIES EXCLUDE_FROM_ALL ON)
endfunction()

# velmar_lean_program(<target>): a program built from _lean libraries: its own files get the same
# flags, it links the runtime replacements that keep the exception machinery out and, in the 32-bit
# build, zlib's crc32 with computed tables and no unwind tables of the objects it links from the
# toolchain.
function(velmar_lean_program target)
  if(VELMAR_LEAN)
    target_compile_options(${target} PRIVATE ${VELMAR_LEAN_FLAGS})
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/programs/LeanZlibCrc_win.cpp)
    set(script ${CMAKE_SOURCE_DIR}/cmake/DiscardUnwindTables.ld)
    target_link_options(${target} PRIVATE -Wl,-T,${script})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/programs/LeanRuntime_win.cpp)
endfunction()
