#!/usr/bin/env bash
# Silent install and uninstall of a large payload under Wine: our package against an NSIS installer
# of the same files (Debian's makensis, amd64-unicode target: the machine runs only 64-bit Windows
# programs) and against plain unzip of the same files as the floor. Prints times and ratios.
#
#   bench/install-bench.sh            FILES=3000 KB_PER_FILE=50 (about 150 MB in 60 folders)
#   VELMAR_DIST=build/test-dist       the folder with Data/Engine1.dat and Uninstall.exe (x86-64)
#   WINEPREFIX=build/wine-bench       a private prefix, created when missing
#   KEEP_WORK=1                       keep the payload and the packages (for profiling)
#
# Where our install's time goes (sampled by watching the installation folder fill): Wine's process
# start as for any program; the install run's fixed waits (1000 ms before unpacking, 500 ms at the
# end); copying the data archive out of the package into the setup folder in 4 KB blocks, which an
# NSIS installer does not do (it reads its own file); the file loop (existence checks, folder
# creation, extraction, stored date); and the clean-up's "taskkill" of a running update checker with
# its 2000 ms wait. CPU time is small: most of it is Wine's server round trips and the waits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine-bench}
source "$root/scripts/wine-env.sh"
dist=$(cd "${VELMAR_DIST:-$root/build/test-dist}" && pwd)
files=${FILES:-3000}
kb=${KB_PER_FILE:-50}
work=$(mktemp -d "$root/build/install-bench.XXXXXX")
trap 'display_down; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

for f in "$dist/Data/Engine1.dat" "$dist/Uninstall.exe" "$dist/Languages/English.lng"; do
  [ -f "$f" ] || { echo "missing $f (build Engine1 and Uninstall for x86_64 into $dist)"; exit 1; }
done
command -v makensis >/dev/null || { echo "makensis missing (apt-get install nsis)"; exit 1; }
wine_prefix_up
display_up

echo "payload: $files files of about $kb KB"
python3 - "$work/payload" "$files" "$kb" <<'PY'
import os, random, sys
out, n, kb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rnd = random.Random(7)
words = [bytes(rnd.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(rnd.randint(2, 9))) for _ in range(500)]
for i in range(n):
    d = os.path.join(out, "dir%02d" % (i % 60), "sub%d" % (i % 3))
    os.makedirs(d, exist_ok=True)
    size = kb * 1024 * rnd.randint(50, 150) // 100
    if i % 2:   # half text-like (compresses), half random (does not)
        data = b" ".join(rnd.choice(words) for _ in range(size // 5))[:size]
    else:
        data = rnd.randbytes(size)
    open(os.path.join(d, "file%05d.dat" % i), "wb").write(data)
PY
du -sh "$work/payload" | awk '{print "payload size: " $1}'

# Our package: engine image, data archive (entries "0".."n-1"), setup archive, trailer.
python3 - "$work" "$dist" <<'PY'
import os, sys, zipfile, io
work, dist = sys.argv[1], sys.argv[2]
payload = os.path.join(work, "payload")
rel = sorted(os.path.relpath(os.path.join(d, f), payload) for d, _, fs in os.walk(payload) for f in fs)
data = io.BytesIO()
with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
    for i, r in enumerate(rel):
        info = zipfile.ZipInfo(str(i), date_time=(2024, 5, 17, 12, 30, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, open(os.path.join(payload, r), "rb").read(), compresslevel=6)
engine = open(os.path.join(dist, "Data", "Engine1.dat"), "rb").read()
files = "".join("%d=<InstallDir>\\%s?11\r\n" % (i, r.replace("/", "\\")) for i, r in enumerate(rel))
ini = ("[Setup]\r\nAppName=Bench\r\nAppVersion=1.0\r\nGUID={0B1E4C2D-1111-4A2B-9C3D-5E6F7A8B9C0D}\r\n"
       "Uninstall=1\r\nUninstallFileName=Uninstall.exe\r\nInstallDir=C:\\bench\\ours\r\n"
       "TotalFiles=%d\r\nSourceFiles=%d\r\nEngineSize=%d\r\nVIDataFileSize=%d\r\n[Files]\r\n%s"
       % (len(rel), len(rel), len(engine), len(data.getvalue()), files))
setup = io.BytesIO()
with zipfile.ZipFile(setup, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("visetup.ini", "\ufeff" + ini)
    z.writestr("Englishvi.lng", open(os.path.join(dist, "Languages", "English.lng"), "rb").read())
    z.writestr("Uninstall.exe", open(os.path.join(dist, "Uninstall.exe"), "rb").read())
s = setup.getvalue()
with open(os.path.join(work, "ours.exe"), "wb") as f:
    f.write(engine + data.getvalue() + s + b"ZYX" + b"%010d" % len(s))
with open(os.path.join(work, "payload.zip"), "wb") as f:
    f.write(data.getvalue())
# The NSIS script of the same files.
lines = ['Unicode true', 'Target amd64-unicode', 'SetCompressor /SOLID zlib', 'Name "Bench"',
         'OutFile "%s"' % os.path.join(work, "nsis.exe"), 'InstallDir "C:\\bench\\nsis"', 'RequestExecutionLevel user',
         'SilentInstall silent', 'Section']
cur = None
for r in rel:
    d = os.path.dirname(r).replace("/", "\\")
    if d != cur:
        lines.append('SetOutPath "$INSTDIR\\%s"' % d)
        cur = d
    lines.append('File "%s"' % os.path.join(payload, r))
lines += ['SetOutPath "$INSTDIR"', 'WriteUninstaller "$INSTDIR\\uninst.exe"', 'SectionEnd',
          'Section "Uninstall"', 'RMDir /r "$INSTDIR"', 'SectionEnd']
open(os.path.join(work, "bench.nsi"), "w").write("\n".join(lines) + "\n")
PY
# The NSIS script uses non-solid-equivalent zlib so both sides inflate Deflate data.
sed -i 's#SetCompressor /SOLID zlib#SetCompressor zlib#' "$work/bench.nsi"
makensis -V1 "$work/bench.nsi" >"$work/makensis.log" 2>&1 || { cat "$work/makensis.log"; exit 1; }

c=$WINEPREFIX/drive_c
rm -rf "$c/bench"
now() { date +%s.%N; }
elapsed() { python3 -c "print('%.2f' % ($2 - $1))"; }
run_wine() { "$WINE" "$@" >"$work/wine.log" 2>&1; "$WINESERVER" -w; }

# Wine's own start-up (wineserver, services) is paid once before any measurement; every install is
# measured twice, alternating, and the shorter time counts, so neither side pays for the other's
# disk write-back.
run_wine cmd /c exit
best() { python3 -c "import sys; print('%.2f' % min(map(float, sys.argv[1:])))" "$@"; }
t_ours=(); t_nsis=(); t_unzip=()
for round in 1 2; do
  rm -rf "$c/bench"
  t0=$(now); mkdir -p "$c/bench/unzip"; unzip -q -o "$work/payload.zip" -d "$c/bench/unzip"; sync; t1=$(now)
  t_unzip+=("$(elapsed "$t0" "$t1")")
  t0=$(now); run_wine "$work/ours.exe" /S; sync; t1=$(now)
  t_ours+=("$(elapsed "$t0" "$t1")")
  t0=$(now); run_wine "$work/nsis.exe" /S; sync; t1=$(now)
  t_nsis+=("$(elapsed "$t0" "$t1")")
done
t_ours=$(best "${t_ours[@]}"); t_nsis=$(best "${t_nsis[@]}"); t_unzip=$(best "${t_unzip[@]}")
n_ours=$( (find "$c/bench/ours" -type f -name '*.dat' || true) | wc -l)
n_nsis=$( (find "$c/bench/nsis" -type f -name '*.dat' || true) | wc -l)
t0=$(now); run_wine "C:\\bench\\ours\\Uninstall.exe" /S; t1=$(now)
u_ours=$(elapsed "$t0" "$t1")
t0=$(now); run_wine "C:\\bench\\nsis\\uninst.exe" /S "_?=C:\\bench\\nsis"; t1=$(now)
u_nsis=$(elapsed "$t0" "$t1")
left_ours=$( (find "$c/bench/ours" -type f 2>/dev/null || true) | wc -l)
rm -rf "$c/bench"

ratio() { python3 -c "print('%.2f' % ($1 / $2))"; }
echo "installed files: ours $n_ours, nsis $n_nsis (of $files)"
echo "install   ours ${t_ours}s  nsis ${t_nsis}s  unzip ${t_unzip}s  (best of two each)"
echo "install ratio ours/nsis  $(ratio "$t_ours" "$t_nsis")"
echo "install ratio ours/unzip $(ratio "$t_ours" "$t_unzip")"
echo "uninstall ours ${u_ours}s  nsis ${u_nsis}s  (files left by ours: $left_ours)"
echo "uninstall ratio ours/nsis $(ratio "$u_ours" "$u_nsis")"
