#!/usr/bin/env bash
# Saves wizard pages (the Destination and Tasks pages, the Modern welcome window, the page its
# Options link leads to and the Modern Language and Finish pages) or, with a second argument, the windows of another Windows unit test
# program such as unit_builder, as PNG files in build/artifacts/screenshots (a CI artifact) at 96 and 144 dots
# per inch: the Windows unit tests that show pages write a bitmap of each when VELMAR_SCREENSHOTS
# names a folder. The prefix's resolution is set for the run and put back to 96 afterwards.
# Expects scripts/wine-env.sh sourced, a display and the prefix up (as scripts/test.sh has them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/artifacts/screenshots"
mkdir -p "$out"
tests="${1:-ChoicesPages*:ModernWelcome*:ModernFullPages*}"
program="${2:-unit_engine}"
status=0
# Any other command that fails ends the script: say which, since its output goes to /dev/null.
trap 'echo "page screenshots: line $LINENO failed: $BASH_COMMAND"' ERR
# Sets the prefix's resolution. Wine's server may still be ending the previous step's programs, so a
# failed attempt is tried again before the script gives up.
set_dpi() {
  local attempt
  for attempt in 1 2 3; do
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 && return 0
    sleep 3
  done
  echo "page screenshots: could not set the resolution to $1 dpi"
  return 1
}
for dpi in 96 144; do
  set_dpi "$dpi"
  VELMAR_SCREENSHOTS="Z:${out//\//\\}" "$WINE" "$root/build/win64/tests/$program.exe" \
    --gtest_filter="$tests" >"$out/screenshots-$program-$dpi.log" 2>&1 || status=1
done
set_dpi 96
for bmp in "$out"/*.bmp; do
  [ -e "$bmp" ] || continue
  convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
[ $status = 0 ] || { echo "page screenshots: a test failed, see $out/screenshots-*.log"; cat "$out"/screenshots-*.log; }
exit $status
