#!/usr/bin/env bash
# Rebuilds the sample application's two binaries in ../app with mingw-w64 (32-bit, as shipped
# Windows programs are). The results are committed so that the sample builds on any machine; the
# linker writes no time stamp, so rebuilding gives the same bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cc=i686-w64-mingw32-gcc
flags=(-Os -s -municode -Wl,--no-insert-timestamp)
"$cc" "${flags[@]}" -shared -o "$here/../app/SampleLib.dll" "$here/SampleLib.c"
"$cc" "${flags[@]}" -mwindows -o "$here/../app/SampleApp.exe" "$here/SampleApp.c"
echo "sample binaries rebuilt in $(cd "$here/../app" && pwd)"
