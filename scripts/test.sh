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
failed=()
# Runs one step and keeps its output; a failing one is named again, with its failed tests, in the
# summary at the end, since a CI log is often shown only from its tail. A step that waits for a
# background run names that run's log as its output.
step_logs="$root/build/step-logs"
rm -rf "$step_logs" && mkdir -p "$step_logs"
failed_logs=()
step_count=0
step() {
  step_count=$((step_count + 1))
  local name=$1 log="$step_logs/$step_count.log"
  shift
  if [ "$1" = --log ]; then
    log=$2
    shift 2
  fi
  local rc=0
  # Process substitution keeps the command in this shell, where `wait` can see its background jobs.
  "$@" > >(tee -a "$log") 2>&1 || rc=$?
  if [ "$rc" != 0 ]; then
    status=1
    failed+=("$name")
    failed_logs+=("$log")
  fi
}
echo "== tier 1: native unit tests"
step "tier 1 native" ctest --test-dir build/native -LE e2e --output-on-failure
echo "== tier 1: native unit tests under AddressSanitizer/UBSan"
step "tier 1 sanitizers" ctest --test-dir build/asan -R "unit_(shared|engine|builder)" --output-on-failure

echo "== tier 2: Windows unit tests under Wine"
step "tier 2 Windows unit tests" ctest --test-dir build/win64 --output-on-failure
echo "== wizard page screenshots at 96 and 144 dpi (build/artifacts/screenshots)"
step "page screenshots" bash scripts/page-screenshots.sh
echo "== Build dialog and Files and Folders tab screenshots at 96 and 144 dpi"
step "builder page screenshots" bash scripts/page-screenshots.sh 'BuildDialog.*:FilesPageTest.*' unit_builder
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
step "tier 3 first half" e2e_half 0
step "tier 3 second half" --log "$e2e_second_log" wait $e2e_second
echo "-- the second half:"
cat "$e2e_second_log"
echo "== tier 3: the first-package guide followed step by step under Wine"
step "first-package guide" bash scripts/first-package-guide.sh
echo "== wizard pages at 144 dpi, screenshots in build/artifacts/screenshots"
step "wizard screenshots at 144 dpi" bash scripts/wizard-screenshots.sh 144
echo "== builder window at 96 and 144 dpi, screenshots in build/artifacts/screenshots"
step "builder screenshots" bash scripts/builder-screenshots.sh
echo "== import table check of the shipped programs"
step "import tables" bash scripts/check-imports.sh
echo "== size of the shipped engine"
step "engine size" bash scripts/check-engine-size.sh
echo "== source formatting"
step "formatting" bash scripts/check-format.sh
echo "== fuzzing: each harness of tests/fuzz briefly"
step "fuzzing" bash scripts/fuzz.sh

echo "== tier 4: the shipped 32-bit programs under 32-bit Wine (waiting for it to end)"
step "tier 4" --log "$tier4_log" wait $tier4
cat "$tier4_log"

if [ $status = 0 ]; then
  echo "all tiers passed"
else
  echo "some tests FAILED in:"
  for i in "${!failed[@]}"; do
    echo "  - ${failed[$i]}"
    grep -E '^\[  FAILED  \] [A-Za-z]|[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Not Run)\)|^FAIL' \
      "${failed_logs[$i]}" | sort -u | sed 's/^/      /' || true
  done
fi
exit $status
