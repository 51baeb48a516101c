#!/usr/bin/env bash
# Builds every tree:
#   build/native  Linux: vinstaller, unit tests, e2e runner       -> dist/vinstaller
#   build/win32   i686 Windows programs that ship                 -> dist/
#   build/win64   x86_64 Windows programs and Windows unit tests  -> build/test-dist/ (run under Wine)
#   build/asan    native unit tests with AddressSanitizer and UBSan (only with --asan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
asan=0
for a in "$@"; do [ "$a" = --asan ] && asan=1; done

# ccache, when a developer has it, makes rebuilds and extra work trees cheap; builds do not need it.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
fi

configure() {  # dir, extra args...
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
  fi
}

configure build/native
configure build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw.cmake -DVELMAR_WIN_ARCH=i686 -DVELMAR_TESTS=OFF
configure build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw.cmake -DVELMAR_WIN_ARCH=x86_64 \
  -DVELMAR_DIST_DIR="$root/build/test-dist"
cmake --build build/native -j "$jobs"
cmake --build build/win32 -j "$jobs"
cmake --build build/win64 -j "$jobs"
# The test layout pairs the x86-64 Windows programs with the native builder.
[ -f dist/vinstaller ] && cp -f dist/vinstaller build/test-dist/vinstaller
# 7za.exe, built by scripts/setup.sh, beside both layouts' engines.
bash scripts/seven-zip.sh --place || true
if [ "$asan" = 1 ]; then
  configure build/asan -DVELMAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  cmake --build build/asan -j "$jobs" --target unit_shared unit_engine unit_builder
fi
echo "build: done (dist/ holds the shipped programs)"
