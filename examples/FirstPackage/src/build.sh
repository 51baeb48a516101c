#!/usr/bin/env bash
# Rebuilds ../app/Greeter.exe with mingw-w64 (32-bit, as shipped Windows programs are). The result
# is committed so that the example builds on any machine; the linker writes no time stamp, so
# rebuilding gives the same bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
i686-w64-mingw32-gcc -Os -s -municode -mwindows -Wl,--no-insert-timestamp -o "$here/../app/Greeter.exe" \
  "$here/Greeter.c"
echo "Greeter.exe rebuilt in $(cd "$here/../app" && pwd)"
