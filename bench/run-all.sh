#!/usr/bin/env bash
# Where users wait, measured side by side in one run on three generated payloads:
#   mixed   2,517 files, 150 MB (text, random and half-empty files of many sizes in 80 folders)
#   small  20,000 files,  59 MB (about 3 KB each, 100 to a folder)
#   big        26 files, 149 MB (about 5.7 MB each)
# For each payload: the package build by our builder (vinstaller /S, every core) against
# `zip -r -6` (time, size, and the builder's peak memory), then under Wine a silent install and a
# silent uninstall of our package against an NSIS installer of the same files (makensis, zlib,
# amd64-unicode: the programs this machine's Wine runs natively). Then the engine's image size and
# its start-up against a trivial window program (bench/engine-startup.sh). Every figure is a
# ratio ours / peer of times measured in the same run, alternating the contenders; each time is the
# best of ROUNDS rounds, so that neither side pays for the other's disk write-back or a burst of
# load from elsewhere. Below 1 means ours is faster or smaller.
#
#   bench/run-all.sh                      SCALE=1: the payloads above (a few minutes under load)
#   SCALE=0.1 bench/run-all.sh            a tenth of the files (big: a tenth of each file's size)
#   PAYLOADS="big mixed" ROUNDS=3         a choice of payloads, more rounds
#   VELMAR_DIST=build/test-dist           vinstaller, Data/Engine*.dat, Uninstall.exe (x86-64 programs)
#   WINEPREFIX=build/wine-bench           a private prefix, created when missing
#   KEEP_WORK=1                           keep payloads and packages in build/bench-all
# The 32-bit programs of dist/ can be measured the same way (VELMAR_DIST=dist) where 32-bit Wine
# runs natively; on machines whose kernel refuses 32-bit programs Wine's 32-bit half is emulated
# and its times say nothing about ours.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine-bench}
source "$root/scripts/wine-env.sh"
dist=$(cd "${VELMAR_DIST:-$root/build/test-dist}" && pwd)
scale=${SCALE:-1}
rounds=${ROUNDS:-2}
payloads=${PAYLOADS:-mixed small big}
work=$root/build/bench-all
export SOURCE_DATE_EPOCH=1700000000

for tool in makensis zip python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run-all: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
for f in vinstaller Data/Engine1.dat Data/Engine2.dat Uninstall.exe; do
  [ -f "$dist/$f" ] || { echo "run-all: $dist/$f is missing (scripts/build.sh builds it)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
trap 'display_down; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

# payload <name> <folder>: the named payload, deterministic, scaled by SCALE.
payload() {
  python3 - "$1" "$2" "$scale" <<'PY'
import os, random, sys
name, folder, scale = sys.argv[1], sys.argv[2], float(sys.argv[3])
rng = random.Random(20240517)
words = [bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9))) for _ in range(2000)]
# files, total bytes, files per folder
shape = {"mixed": (2517, 150 << 20, 32), "small": (20000, 59 << 20, 100), "big": (26, 149 << 20, 9)}[name]
count, total, per_folder = shape
if name == "big":
    total = int(total * scale)       # the files stay few and big
else:
    count, total = max(1, round(count * scale)), int(total * scale)
# Sizes spread over two orders of magnitude (mixed) or close to the mean, scaled to the total.
weights = [rng.choice([0.05, 0.25, 1, 4, 16]) if name == "mixed" else rng.uniform(0.5, 1.5) for _ in range(count)]
unit = total / sum(weights)
for i, w in enumerate(weights):
    sub = os.path.join(folder, "part%02d" % (i // per_folder // 10), "group%03d" % (i // per_folder))
    os.makedirs(sub, exist_ok=True)
    size = max(1, int(w * unit))
    kind = i % 3
    if kind == 0:      # text: compresses well
        data = b" ".join(rng.choice(words) for _ in range(size // 5 + 1))[:size]
    elif kind == 1:    # random: does not compress
        data = rng.randbytes(size)
    else:              # half random, half zeros, like a program with its tables
        data = rng.randbytes(size // 2) + bytes(size - size // 2)
    with open(os.path.join(sub, "file%05d.%s" % (i, ("txt", "bin", "dll")[kind])), "wb") as f:
        f.write(data)
PY
}

# project <payload folder> <project file> <output name>: installs into C:\bench\ours with an
# uninstaller and nothing else.
project() {
  {
    printf '[Setup]\r\nVIVersion=8.6\r\nGUID={0B3C4D5E-6F70-4812-9A3B-4C5D6E7F8091}\r\nAppName=Bench\r\n'
    printf 'AppVersion=1.0\r\nWindows 7=1\r\nWindows 10=1\r\nWindows 11=1\r\nSourceDir=%s\r\nInstallDir=C:\\bench\\ours\r\n' "$1"
    printf 'Uninstall=1\r\nSilentUninstall=1\r\nDefaultLanguage=English\r\nLanguages=English,\r\nTheme=0\r\n'
    printf 'SetupFolder=%s\r\nSetupFileName=%s\r\n' "$(dirname "$2")" "$3"
  } >"$2"
}

# nsis_script <payload folder> <script> <output>: the same files, installed into C:\bench\nsis.
nsis_script() {
  cat >"$2" <<NSI
Unicode true
Target amd64-unicode
SetCompressor zlib
Name "Bench"
OutFile "$3"
InstallDir "C:\\bench\\nsis"
RequestExecutionLevel user
SilentInstall silent
Section
  SetOutPath "\$INSTDIR"
  File /r "$1/*.*"
  WriteUninstaller "\$INSTDIR\\uninst.exe"
SectionEnd
Section "Uninstall"
  RMDir /r "\$INSTDIR"
SectionEnd
NSI
}

# timed <file> <command...>: appends "seconds peak-KB CPU-seconds" of one run of the command (a program or one
# of the exported functions below) to the file.
timed() {
  local out=$1; shift
  /usr/bin/time -f "%e %M %U %S" -o "$work/one" bash -c '"$@"' timed "$@" >"$work/command.log" 2>&1 || { echo "run-all: failed: $*"; cat "$work/command.log"; exit 1; }
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$work/one" >>"$out"
}
# A Windows program under Wine, until every process of the prefix (hand-over copies too) has ended.
wine_run() { "$WINE" "$@"; "$WINESERVER" -w; }
zip_payload() { rm -f "$2"; cd "$1" && zip -q -r -6 "$2" .; }
export -f wine_run zip_payload
export WINE WINESERVER
best() { sort -n "$1" | head -1 | cut -d' ' -f1; }
peak() { sort -n -k2 "$1" | tail -1 | cut -d' ' -f2; }
cpu() { sort -n -k3 "$1" | head -1 | cut -d' ' -f3; }  # user + system seconds, the least of the rounds
ratio() { python3 -c "import sys; a, b = map(float, sys.argv[1:]); print('%.2f' % (a / b) if b else 'n/a')" "$1" "$2"; }
# package_parts <package> <zip bytes>: the package's engine image, data archive (and its ratio to
# the zip of the same files) and setup archive (configuration, languages, uninstaller), read from
# the trailer and the data archive's end record.
package_parts() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
setup = int(data[-10:])
setup_start = len(data) - 13 - setup
end = data[setup_start - 22:setup_start]
assert end[:4] == b"PK\x05\x06", "no end record before the setup archive"
directory_size, directory_offset = struct.unpack("<II", end[12:20])
archive = directory_offset + directory_size + 22
engine = setup_start - archive
print("engine image %d, data archive %d (%.3f of zip), setup archive %d" % (engine, archive, archive / int(sys.argv[2]), setup))
PY
}
count_files() { (find "$1" -type f 2>/dev/null || true) | wc -l; }

wine_prefix_up
display_up
wine_run cmd /c exit   # Wine's own start-up is paid once, before any measurement
drive=$WINEPREFIX/drive_c
summary=$work/summary
: >"$summary"

for name in $payloads; do
  p=$work/$name
  payload "$name" "$p/files"
  files=$(count_files "$p/files")
  mb=$(du -sm "$p/files" | cut -f1)
  echo "== $name: $files files, $mb MB, $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg)"
  project "$p/files" "$p/ours.vip" ours
  nsis_script "$p/files" "$p/bench.nsi" "$p/nsis.exe"
  for _ in $(seq "$rounds"); do
    timed "$p/t-build" "$dist/vinstaller" /S "$p/ours.vip"
    timed "$p/t-zip" zip_payload "$p/files" "$p/peer.zip"
  done
  makensis -V1 "$p/bench.nsi" >"$work/makensis.log" 2>&1 || { cat "$work/makensis.log"; exit 1; }
  sync
  for _ in $(seq "$rounds"); do
    rm -rf "$drive/bench"
    timed "$p/t-install" wine_run "$p/ours.exe" /S
    installed=$(count_files "$drive/bench/ours")
    timed "$p/t-uninstall" wine_run "C:\\bench\\ours\\Uninstall.exe" /S
    left=$(count_files "$drive/bench/ours")
    timed "$p/t-nsis-install" wine_run "$p/nsis.exe" /S
    installed_nsis=$(count_files "$drive/bench/nsis")
    timed "$p/t-nsis-uninstall" wine_run "C:\\bench\\nsis\\uninst.exe" /S "_?=C:\\bench\\nsis"
  done
  rm -rf "$drive/bench"
  # Our installation holds the uninstaller and its log besides the payload; NSIS its uninstaller.
  echo "installed files: ours $installed, nsis $installed_nsis; left after uninstall: ours $left"
  s_ours=$(stat -c %s "$p/ours.exe"); s_zip=$(stat -c %s "$p/peer.zip")
  echo "package parts: $(package_parts "$p/ours.exe" "$s_zip")"
  printf '%-8s build %6ss / zip %6ss = %5s   size %s / %s = %s   builder peak %s MB\n' "$name" \
    "$(best "$p/t-build")" "$(best "$p/t-zip")" "$(ratio "$(best "$p/t-build")" "$(best "$p/t-zip")")" \
    "$s_ours" "$s_zip" "$(ratio "$s_ours" "$s_zip")" "$(($(peak "$p/t-build") / 1024))"
  # CPU time shows the work done whatever the load from elsewhere; the builder's is summed over its threads.
  printf '%-8s build CPU %6ss / zip %6ss = %5s\n' "$name" "$(cpu "$p/t-build")" "$(cpu "$p/t-zip")" \
    "$(ratio "$(cpu "$p/t-build")" "$(cpu "$p/t-zip")")"
  printf '%-8s install %6ss / nsis %6ss = %5s   uninstall %6ss / nsis %6ss = %5s   engine peak %s MB\n' "$name" \
    "$(best "$p/t-install")" "$(best "$p/t-nsis-install")" "$(ratio "$(best "$p/t-install")" "$(best "$p/t-nsis-install")")" \
    "$(best "$p/t-uninstall")" "$(best "$p/t-nsis-uninstall")" \
    "$(ratio "$(best "$p/t-uninstall")" "$(best "$p/t-nsis-uninstall")")" "$(($(peak "$p/t-install") / 1024))"
  printf '| %s | %s | %s | %s | %s |\n' "$name" \
    "$(ratio "$(best "$p/t-install")" "$(best "$p/t-nsis-install")")" \
    "$(ratio "$(best "$p/t-uninstall")" "$(best "$p/t-nsis-uninstall")")" \
    "$(ratio "$(best "$p/t-build")" "$(best "$p/t-zip")")" "$(ratio "$s_ours" "$s_zip")" >>"$summary"
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$p"
done

echo "== engine start-up and image size"
VELMAR_DIST=$dist RUNS=${RUNS:-5} bash "$root/bench/engine-startup.sh" | sed 's/^/  /'

echo "== ratios ours / peer (scale $scale, best of $rounds rounds; engine peak = largest resident set under Wine)"
echo "| payload | install / NSIS | uninstall / NSIS | build / zip -r -6 | package size / zip |"
echo "|---|---|---|---|---|"
cat "$summary"
