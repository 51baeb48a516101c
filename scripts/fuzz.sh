#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (build/fuzz: clang with AddressSanitizer and UBSan)
# and runs them one after the other, each from its seeds in tests/fuzz/corpus/<harness>:
#   scripts/fuzz.sh                          every harness for 40 s (scripts/test.sh runs this)
#   scripts/fuzz.sh -t 3600                  every harness for an hour
#   scripts/fuzz.sh -t 600 ZipReaderFuzz     chosen harnesses
# Inputs that find new code go to build/fuzz/corpus/<harness> and are reused by the next run; the
# repository keeps only the small seeds and the inputs of past findings. A finding stops the run
# with exit code 1 and its input in build/fuzz/findings/. Each harness prints how many inputs it ran
# in how many seconds. Everything runs at the lowest priority.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=40
while getopts "t:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    *) echo "usage: $0 [-t seconds-per-harness] [harness...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

all=()
for f in tests/fuzz/*Fuzz.cpp; do all+=("$(basename "$f" .cpp)"); done
harnesses=("${@:-${all[@]}}")

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
fi
out=build/fuzz
if [ ! -f "$out/CMakeCache.txt" ]; then
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVELMAR_TESTS=OFF -DVELMAR_FUZZ=ON -DVELMAR_DIST_DIR="$root/$out/dist" \
    "${launcher[@]}" >/dev/null
fi
nice -n 19 cmake --build "$out" --target "${harnesses[@]}"

mkdir -p "$out/findings" "$out/logs"
status=0
for h in "${harnesses[@]}"; do
  mkdir -p "$out/corpus/$h" "tests/fuzz/corpus/$h"
  log="$out/logs/$h.log"
  if nice -n 19 "$out/tests/fuzz/$h" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/findings/$h-" "$out/corpus/$h" "tests/fuzz/corpus/$h" \
      >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    echo "fuzz: $h: ${runs:-?} inputs in ${time:-?} s, no finding"
  else
    echo "fuzz: $h: FINDING (see $log and $out/findings/)" >&2
    grep -m3 -E "ERROR|SUMMARY|runtime error" "$log" >&2 || true
    status=1
  fi
done
exit $status
