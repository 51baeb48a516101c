# Cross toolchain for Windows programs with mingw-w64: posix thread model (std::thread), static
# runtime so every program is one file, wide Win32 APIs. VELMAR_WIN_ARCH picks i686 (the shipped
# 32-bit programs) or x86_64 (the build the Wine tests run; see README "Testing under Wine").
if(NOT VELMAR_WIN_ARCH)
  set(VELMAR_WIN_ARCH i686)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VELMAR_WIN_ARCH})
set(triple ${VELMAR_WIN_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# zlib links statically too: a zlib1.dll beside a setup would be loaded from there (and be missing).
set(ZLIB_USE_STATIC_LIBS ON)
# Windows test programs run through Wine's 64-bit loader (the harness exports WINEPREFIX).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
