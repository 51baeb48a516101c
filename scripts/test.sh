#!/usr/bin/env bash
# Sets up the machine, builds every tree and runs the four test tiers:
#   1. native unit tests (and the same under AddressSanitizer/UBSan)
#   2. Windows unit tests, x86-64 build, under Wine
#   3. end-to-end scenarios: real packages run under Wine (x86-64 build)
#   4. the shipped 32-bit programs of dist/ under 32-bit Wine in a prefix of their own (build/wine32);
#      where their starts are emulated they take minutes, so this tier runs in the background from
#      the start and its output (build/e2e32.log) is shown at the end
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh --asan
source scripts/wine-env.sh

display_up
wine_prefix_up
wine32_prefix_up
tier4_log="$root/build/e2e32.log"
(
  export WINEPREFIX="$root/build/wine32"
  # The program itself rather than ctest: two ctest runs at once would share build/native/Testing.
  VELMAR_WINE32_PREFIX="$WINEPREFIX" VELMAR_SHIPPED_DIST="$root/dist" build/native/tests/e2e32/e2e32_tests
) >"$tier4_log" 2>&1 &
tier4=$!
# The clean-up must not change the result: errexit is off in it and the status is kept.
cleanup() {
  local result=$?
  set +e
  kill "$tier4" ${e2e_second:-} 2>/dev/null
  WINEPREFIX="$root/build/wine32" wine_down
  wine_down
  display_down
  exit "$result"
}
trap cleanup EXIT

status=0
echo "== tier 1: native unit tests"
ctest --test-dir build/native -LE e2e --output-on-failure || status=1
echo "== tier 1: native unit tests under AddressSanitizer/UBSan"
ctest --test-dir build/asan -R "unit_(shared|engine|builder)" --output-on-failure || status=1

echo "== tier 2: Windows unit tests under Wine"
ctest --test-dir build/win64 --output-on-failure || status=1
echo "== wizard page screenshots at 96 and 144 dpi (build/artifacts/screenshots)"
bash scripts/page-screenshots.sh || status=1
echo "== Build dialog and Files and Folders tab screenshots at 96 and 144 dpi"
bash scripts/page-screenshots.sh 'BuildDialog.*:FilesPageTest.*' unit_builder || status=1
echo "== tier 3: end-to-end under Wine (two halves at once, each in a Wine prefix and display of its own)"
# Most of these tests wait for Wine rather than compute, so two halves share the machine well. The
# wizard page tests among them keep their 96-dpi screenshots; the 144-dpi ones follow below.
e2e_half() {
  VELMAR_DIST="$root/build/test-dist" VELMAR_SHIPPED_DIST="$root/dist" \
    VELMAR_SCREENSHOT_DIR="$root/build/artifacts/screenshots/96" GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX="$1" \
    timeout 1800 build/native/tests/e2e/e2e_tests --gtest_brief=1
}
e2e_second_log="$root/build/e2e-second-half.log"
(
  export WINEPREFIX="$root/build/wine-e2e2"
  unset DISPLAY XVFB_PID
  display_up
  trap 'wine_down; display_down' EXIT
  wine_prefix_up
  e2e_half 1
) >"$e2e_second_log" 2>&1 &
e2e_second=$!
e2e_half 0 || status=1
wait $e2e_second || status=1
echo "-- the second half:"
cat "$e2e_second_log"
echo "== tier 3: the first-package guide followed step by step under Wine"
bash scripts/first-package-guide.sh || status=1
echo "== wizard pages at 144 dpi, screenshots in build/artifacts/screenshots"
bash scripts/wizard-screenshots.sh 144 || status=1
echo "== builder window at 96 and 144 dpi, screenshots in build/artifacts/screenshots"
bash scripts/builder-screenshots.sh || status=1
echo "== import table check of the shipped programs"
bash scripts/check-imports.sh || status=1
echo "== size of the shipped engine"
bash scripts/check-engine-size.sh || status=1
echo "== source formatting"
bash scripts/check-format.sh || status=1
echo "== fuzzing: each harness of tests/fuzz briefly"
bash scripts/fuzz.sh || status=1

echo "== tier 4: the shipped 32-bit programs under 32-bit Wine (waiting for it to end)"
wait $tier4 || status=1
cat "$tier4_log"

[ $status = 0 ] && echo "all tiers passed" || echo "some tests FAILED"
exit $status
