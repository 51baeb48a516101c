#!/usr/bin/env bash
# Our ZIP writer and reader against Info-ZIP's zip -6 and unzip, measured in the same run on one
# generated tree (3000 files of mixed compressibility, about 140 MB, created once under build/).
# For each contender it prints the median of several runs: wall time, CPU time (user + system,
# which load from elsewhere on the machine disturbs less) and peak memory, and the ratios
# ours / theirs (below 1: ours is faster or smaller), single-threaded and with every core. Then
# the peak memory of each contender on one 256 MB file: it must not grow with the entry's size.
#
#   bench/zip-bench.sh            (BENCH_RUNS=5 for more runs, BENCH_WORK=<folder> for the data)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build/bench}
work=${BENCH_WORK:-$root/build/bench-zip}
runs=${BENCH_RUNS:-3}
cores=$(nproc)

for tool in zip unzip /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "zip-bench: $tool is missing" >&2; exit 1; }
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_TESTS=OFF >/dev/null
cmake --build "$build" --target zip_bench -j 2 >/dev/null
bench=$build/bench/zip_bench
data=$work/data
mkdir -p "$work"
"$bench" generate "$data"

# measure <name> <command...>: appends "wall cpu peakKB" of one run to $work/m-<name>.
measure() {
  local name=$1; shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/one" "$@" >/dev/null 2>&1 || { echo "zip-bench: failed: $*" >&2; exit 1; }
  awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$work/one" >>"$work/m-$name"
}
# median <name> <column>: 1 wall seconds, 2 CPU seconds, 3 peak KB
median() { awk -v c="$2" '{ print $c }' "$work/m-$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

zip_peer() { rm -f "$work/peer.zip"; cd "$data" && zip -r -q -6 "$work/peer.zip" .; }
unzip_peer() { rm -rf "$work/out-peer"; unzip -q -o "$work/ours-1.zip" -d "$work/out-peer"; }
ours_read() { rm -rf "$work/out-ours"; "$bench" extract "$work/ours-1.zip" "$work/out-ours"; }
export -f zip_peer unzip_peer ours_read
export work data bench

# Runs are interleaved so that load from elsewhere touches every contender alike.
rm -f "$work"/m-*
for _ in $(seq "$runs"); do
  measure zip bash -c zip_peer
  measure ours-1 "$bench" write "$data" "$work/ours-1.zip" 1
  measure ours-n "$bench" write "$data" "$work/ours-n.zip" "$cores"
  measure unzip bash -c unzip_peer
  measure read bash -c ours_read
done
[ "$(ls "$work/out-ours" | wc -l)" = "$(ls "$work/out-peer" | wc -l)" ] || { echo "zip-bench: extracted counts differ" >&2; exit 1; }
cmp -s "$work/ours-1.zip" "$work/ours-n.zip" && same="identical" || same="DIFFERENT"

files=$(find "$data" -type f -name '*.bin' | wc -l)
mb=$(find "$data" -type f -name '*.bin' -printf '%s\n' | awk '{ s += $1 } END { printf "%.1f", s / 1e6 }')
echo "data: $files files, $mb MB; median of $runs runs; $cores cores; load average $(cut -d' ' -f1 /proc/loadavg)"
printf '%-20s %9s %9s %9s %11s   %s\n' "" "wall s" "CPU s" "peak KB" "bytes" "ours/peer: wall  CPU  size"
row() {  # name label peer size
  local w c m
  w=$(median "$1" 1); c=$(median "$1" 2); m=$(median "$1" 3)
  if [ -n "$3" ]; then
    printf '%-20s %9s %9s %9s %11s   %s  %s  %s\n' "$2" "$w" "$c" "$m" "$4" \
      "$(ratio "$w" "$(median "$3" 1)")" "$(ratio "$c" "$(median "$3" 2)")" "${5:-}"
  else
    printf '%-20s %9s %9s %9s %11s\n' "$2" "$w" "$c" "$m" "$4"
  fi
}
s_zip=$(stat -c %s "$work/peer.zip"); s_1=$(stat -c %s "$work/ours-1.zip"); s_n=$(stat -c %s "$work/ours-n.zip")
row zip "zip -r -q -6" "" "$s_zip"
row ours-1 "ours, 1 thread" zip "$s_1" "$(ratio "$s_1" "$s_zip")"
row ours-n "ours, $cores threads" zip "$s_n" "$(ratio "$s_n" "$s_zip")"
row unzip "unzip -q" "" ""
row read "ours, extract" unzip ""
echo "archives written with 1 and $cores threads: $same"

# One large entry: streaming keeps every contender's memory far below the file's size.
big=$work/big
mkdir -p "$big"
"$bench" generate-big "$big/huge.bin" 256
rm -f "$work"/m-big-*
zip_big() { rm -f "$work/big.zip"; cd "$big" && zip -q -6 "$work/big.zip" huge.bin; }
unzip_big() { rm -rf "$work/big-peer"; unzip -q -o "$work/big-ours.zip" -d "$work/big-peer"; }
read_big() { rm -rf "$work/big-ours"; "$bench" extract "$work/big-ours.zip" "$work/big-ours"; }
export -f zip_big unzip_big read_big
export big
measure big-zip bash -c zip_big
measure big-ours-1 "$bench" write "$big" "$work/big-ours.zip" 1
measure big-ours-n "$bench" write "$big" "$work/big-ours-n.zip" "$cores"
measure big-unzip bash -c unzip_big
measure big-read bash -c read_big
cmp -s "$work/big-ours/0" "$big/huge.bin" || { echo "zip-bench: the large file came back different" >&2; exit 1; }
echo "one 256 MB file, peak KB: zip $(median big-zip 3), ours 1 thread $(median big-ours-1 3)," \
  "ours $cores threads $(median big-ours-n 3); unzip $(median big-unzip 3), ours extract $(median big-read 3)"
echo "one 256 MB file, wall s: zip $(median big-zip 1), ours 1 thread $(median big-ours-1 1)" \
  "(ratio $(ratio "$(median big-ours-1 1)" "$(median big-zip 1)")), ours $cores threads $(median big-ours-n 1)" \
  "(ratio $(ratio "$(median big-ours-n 1)" "$(median big-zip 1)")); unzip $(median big-unzip 1), ours extract" \
  "$(median big-read 1) (ratio $(ratio "$(median big-read 1)" "$(median big-unzip 1)"))"
