#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (build/fuzz: clang with AddressSanitizer and UBSan)
# and runs them one after the other, each from its seeds in tests/fuzz/corpus/<harness>:
#   scripts/fuzz.sh                          every harness for 40 s (scripts/test.sh runs this)
#   scripts/fuzz.sh -t 600 ZipReaderFuzz     chosen harnesses for 10 minutes each
#   scripts/fuzz.sh -l -t 14400 RemovalPlanFuzz ProjectFileFuzz
#                                            long mode: each for 4 hours (see below)
# Inputs that find new code go to build/fuzz/corpus/<harness> and are reused by the next run; the
# repository keeps only the small seeds and the inputs of past findings. A finding's input is kept
# in build/fuzz/findings/ and copied into the harness's seeds as regression-<hash>, so that every
# later run (CI's too) replays it until the fault is fixed; commit it with the fix. A finding makes
# the exit code 1; each harness prints how many inputs it ran.
#
# Long mode (-l) is for runs of hours beside other work: the harnesses run as SCHED_IDLE (chrt -i 0,
# else nice 19), so they take only CPU time nobody else wants; libFuzzer's timeout counts wall-clock
# time, so it is raised to 600 s (-T changes it) that a starved process does not pass for a hang; a
# finding does not stop the other harnesses; every run appends one line to the ledger
# (build/fuzz/ledger.tsv, -L changes it): end time, harness, inputs run, seconds, result.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=40
long=0
timeout=
ledger=build/fuzz/ledger.tsv
usage="usage: $0 [-l] [-t seconds-per-harness] [-T timeout-per-input] [-L ledger] [harness...]"
while getopts "lt:T:L:" option; do
  case $option in
    l) long=1 ;;
    t) seconds=$OPTARG ;;
    T) timeout=$OPTARG ;;
    L) ledger=$OPTARG ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ -z "$timeout" ]; then
  if [ $long = 1 ]; then timeout=600; else timeout=20; fi
fi

all=()
for f in tests/fuzz/*Fuzz.cpp; do all+=("$(basename "$f" .cpp)"); done
harnesses=("${@:-${all[@]}}")

# The lowest priority there is: SCHED_IDLE in long mode where the system allows it.
low=(nice -n 19)
if [ $long = 1 ] && chrt -i 0 true 2>/dev/null; then low=(chrt -i 0); fi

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

# Copies the inputs of this run's findings (crash, leak, out of memory, timeout) into the harness's
# seeds; a marker file's time is when the run started.
keep_regression() {  # harness, marker
  local artifact seed
  while IFS= read -r artifact; do
    seed="tests/fuzz/corpus/$1/regression-$(sha1sum "$artifact" | cut -c1-16)"
    [ -f "$seed" ] || { cp "$artifact" "$seed"; echo "fuzz: $1: the input is now the seed $seed" >&2; }
  done < <(find "$out/findings" -type f -newer "$2" \( -name "$1-crash-*" -o -name "$1-leak-*" \
             -o -name "$1-oom-*" -o -name "$1-timeout-*" \))
}

mkdir -p "$out/findings" "$out/logs" "$(dirname "$ledger")"
status=0
for h in "${harnesses[@]}"; do
  mkdir -p "$out/corpus/$h" "tests/fuzz/corpus/$h"
  log="$out/logs/$h.log"
  touch "$out/logs/$h.start"
  result="no finding"
  # -reload=0: one process per corpus, so the output corpus (thousands of files) is not listed
  # again every second for inputs of other processes.
  if ! "${low[@]}" "$out/tests/fuzz/$h" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
      -reload=0 -print_final_stats=1 -artifact_prefix="$out/findings/$h-" "$out/corpus/$h" "tests/fuzz/corpus/$h" \
      >"$log" 2>&1; then
    result=FINDING
  fi
  # The final statistics; a run cut short by a finding has only its last progress line ("#1234 ...").
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\)\s.*/\1/p' "$log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  if [ $long = 1 ]; then
    printf '%s\t%s\t%s\t%s\t%s\n' "$(date -u +%FT%TZ)" "$h" "${runs:-0}" "${time:-?}" "$result" >>"$ledger"
  fi
  if [ "$result" = FINDING ]; then
    echo "fuzz: $h: FINDING after ${runs:-?} inputs (see $log and $out/findings/)" >&2
    grep -m3 -E "ERROR|SUMMARY|runtime error" "$log" >&2 || true
    keep_regression "$h" "$out/logs/$h.start"
    status=1
  else
    echo "fuzz: $h: ${runs:-?} inputs in ${time:-?} s, no finding"
  fi
done
exit $status
