#!/usr/bin/env bash
# Package build benchmark. On one generated payload, in the same run:
#   - build time and package size of the Linux builder (dist/vinstaller /S) against NSIS's makensis
#     (zlib, the same files) and against `zip -r -6` (the plain archive, no installer);
#   - the Linux builder's peak memory (maximum resident set) for a 50 MB and a 500 MB payload, which
#     should stay flat because files are streamed through fixed buffers.
# Prints each measurement and the ratios (ours / peer: below 1 means we are faster or smaller).
#
# Usage: bench/build-bench.sh [small-MB] [large-MB]     (defaults 50 and 500)
# Environment: VELMAR_DIST (default dist/) must hold vinstaller and Data/Engine*.dat.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${VELMAR_DIST:-$root/dist}
work=$root/build/bench-build
small_mb=${1:-50}
large_mb=${2:-500}
export SOURCE_DATE_EPOCH=1700000000

for tool in makensis zip python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "build-bench: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
[ -x "$dist/vinstaller" ] && [ -f "$dist/Data/Engine2.dat" ] ||
  { echo "build-bench: $dist needs vinstaller and Data/Engine2.dat (run scripts/build.sh)"; exit 1; }

# payload <folder> <megabytes>: a deterministic tree of mixed files: text that compresses well,
# random bytes that do not, and half-and-half binaries, spread over nested folders.
payload() {
  python3 - "$1" "$2" <<'PY'
import os, random, sys
folder, megabytes = sys.argv[1], int(sys.argv[2])
rng = random.Random(20240517)
words = [bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9))) for _ in range(2000)]
total, target, n = 0, megabytes << 20, 0
while total < target:
    sub = os.path.join(folder, "module%02d" % (n % 23), "part%d" % (n % 7))
    os.makedirs(sub, exist_ok=True)
    size = min(target - total, rng.choice([2_000, 15_000, 60_000, 250_000, 1_200_000]))
    kind = n % 3
    if kind == 0:
        data = b" ".join(rng.choice(words) for _ in range(size // 5 + 1))[:size]
        name = "doc%05d.txt" % n
    elif kind == 1:
        data = rng.randbytes(size)
        name = "blob%05d.bin" % n
    else:
        data = rng.randbytes(size // 2) + bytes(size - size // 2)
        name = "lib%05d.dll" % n
    with open(os.path.join(sub, name), "wb") as f:
        f.write(data)
    total += size
    n += 1
print(f"{n} files, {total >> 20} MB")
PY
}

# project <payload folder> <project file> <output name>
project() {
  printf '[Setup]\r\nVIVersion=8.6\r\nGUID={0B3C4D5E-6F70-4812-9A3B-4C5D6E7F8091}\r\nAppName=Bench\r\n' >"$2"
  printf 'AppVersion=1.0\r\nWindows 10=1\r\nSourceDir=%s\r\nInstallDir=<ProgramFiles>\\<AppName>\r\n' "$1" >>"$2"
  printf 'DefaultLanguage=English\r\nLanguages=English,\r\nTheme=0\r\nSetupFolder=%s\r\nSetupFileName=%s\r\n' \
    "$(dirname "$2")" "$3" >>"$2"
}

now() { date +%s.%N; }
ratio() { python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); print(f'{a / b:.2f}' if b else 'n/a')" "$1" "$2"; }
size_of() { stat -c %s "$1"; }
peak_kb() { grep "Maximum resident set size" "$1" | awk '{print $NF}'; }

rm -rf "$work"
mkdir -p "$work"

echo "== payload: ${small_mb} MB"
payload "$work/small" "$small_mb"
project "$work/small" "$work/small.vip" ours-small

# Our builder (every core), then NSIS and zip on the same files, each from a cold start of the tool.
t0=$(now); /usr/bin/time -v "$dist/vinstaller" /S "$work/small.vip" >/dev/null 2>"$work/time-small.txt"; t1=$(now)
ours_time=$(python3 -c "print(f'{$t1 - $t0:.3f}')")
ours_size=$(size_of "$work/ours-small.exe")
engine_size=$(size_of "$dist/Data/Engine2.dat")

cat >"$work/bench.nsi" <<NSI
Unicode true
SetCompressor zlib
OutFile "$work/nsis-small.exe"
InstallDir "\$PROGRAMFILES\\Bench"
RequestExecutionLevel admin
Section
  SetOutPath "\$INSTDIR"
  File /r "$work/small/*.*"
SectionEnd
NSI
t0=$(now); makensis -V1 "$work/bench.nsi" >/dev/null; t1=$(now)
nsis_time=$(python3 -c "print(f'{$t1 - $t0:.3f}')")
nsis_size=$(size_of "$work/nsis-small.exe")

t0=$(now); (cd "$work/small" && zip -q -r -6 "$work/zip-small.zip" .); t1=$(now)
zip_time=$(python3 -c "print(f'{$t1 - $t0:.3f}')")
zip_size=$(size_of "$work/zip-small.zip")

echo "== build time (s) and package size (bytes), ${small_mb} MB payload, $(nproc) cores"
printf '%-28s %10s %14s\n' "tool" "time" "size"
printf '%-28s %10s %14s\n' "vinstaller /S" "$ours_time" "$ours_size"
printf '%-28s %10s %14s\n' "makensis (zlib)" "$nsis_time" "$nsis_size"
printf '%-28s %10s %14s\n' "zip -r -6" "$zip_time" "$zip_size"
echo "engine image inside our package: $engine_size bytes"
echo "ratio time  vinstaller/makensis: $(ratio "$ours_time" "$nsis_time")"
echo "ratio time  vinstaller/zip:      $(ratio "$ours_time" "$zip_time")"
echo "ratio size  vinstaller/makensis: $(ratio "$ours_size" "$nsis_size")"
echo "ratio size  vinstaller/zip:      $(ratio "$ours_size" "$zip_size")"
echo "ratio size  (package - engine)/zip: $(ratio "$((ours_size - engine_size))" "$zip_size")"

echo "== payload: ${large_mb} MB"
payload "$work/large" "$large_mb"
project "$work/large" "$work/large.vip" ours-large
/usr/bin/time -v "$dist/vinstaller" /S "$work/large.vip" >/dev/null 2>"$work/time-large.txt"
small_peak=$(peak_kb "$work/time-small.txt")
large_peak=$(peak_kb "$work/time-large.txt")
echo "== peak memory of vinstaller (maximum resident set, KB)"
echo "${small_mb} MB payload: $small_peak KB"
echo "${large_mb} MB payload: $large_peak KB"
echo "ratio peak memory ${large_mb} MB / ${small_mb} MB payload: $(ratio "$large_peak" "$small_peak")"
rm -rf "$work/small" "$work/large"
