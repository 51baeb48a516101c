#!/usr/bin/env bash
# Engine start-up cost under Wine, against a trivial Win32 program (creates and destroys one window)
# measured in the same run:
#   - image size of the engine (x86-64 test build, and the shipped i686 build when present);
#   - wall time of a silent run of an empty package (start-up, install run, clean-up);
#   - wall time of the start-up alone: the same package refusing its silent run ("-nosilent").
# The same for the shipped i686 engine (dist/Data/Engine1.dat) against an i686 build of the trivial
# program, where 32-bit programs start natively (under emulation their times say nothing).
#
#   bench/engine-startup.sh           RUNS=10
#   VELMAR_DIST=build/test-dist       the folder with Data/Engine1.dat and Languages/English.lng (x86-64)
#   WINEPREFIX=build/wine-bench       a private prefix, created when missing
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
export WINEPREFIX=${WINEPREFIX:-$root/build/wine-bench}
dist=$(cd "${VELMAR_DIST:-$root/build/test-dist}" && pwd)
runs=${RUNS:-10}
mkdir -p "$root/build"
work=$(mktemp -d "$root/build/engine-bench.XXXXXX")
trap 'display_down; rm -rf "$work"' EXIT

engine="$dist/Data/Engine1.dat"
[ -f "$engine" ] || { echo "missing $engine (build Engine1 for x86_64 into $dist)"; exit 1; }
language="$dist/Languages/English.lng"
[ -f "$language" ] || language="$root/languages/engine/English.lng"

# The peer: the smallest real Win32 GUI program, same compiler and flags as the engine.
cat >"$work/trivial.cpp" <<'CPP'
#include <windows.h>
static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = L"Trivial";
    RegisterClassW(&wc);
    HWND w = CreateWindowW(L"Trivial", L"Trivial", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, instance, nullptr);
    DestroyWindow(w);
    return 0;
}
CPP
x86_64-w64-mingw32-g++-posix -Os -municode -mwindows -static -s "$work/trivial.cpp" -o "$work/trivial.exe"
shipped="$root/dist/Data/Engine1.dat"
i686=0
# 32-bit Linux programs (Wine's 32-bit loader) start natively unless binfmt_misc hands them to qemu.
emulated=0
grep -qs '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386 && emulated=1
if [ -f "$shipped" ] && [ "$emulated" = 0 ]; then
  i686=1
  mkdir -p "$work/i686"
  i686-w64-mingw32-g++-posix -Os -municode -mwindows -static -s "$work/trivial.cpp" -o "$work/i686/trivial.exe"
fi

# packages <engine> <folder>: engine image, empty data archive, setup archive with visetup.ini and
# the language file, trailer "ZYX" + the setup archive's length in ten digits.
packages() {
python3 - "$1" "$language" "$2" <<'PY'
import io, os, sys, zipfile
engine, language, work = sys.argv[1:4]
# An image shorter than the lowest trailer offset is padded with zero bytes, as the builder does.
image = open(engine, "rb").read()
image += b"\0" * max(0, 400000 - len(image))
def archive(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return buf.getvalue()
data = archive([])
for name, params in (("empty.exe", ""), ("refused.exe", "SetupParameters=-nosilent\r\n")):
    ini = ("[Setup]\r\nAppName=Bench\r\nAppVersion=1.0\r\nInstallDir=C:\\velmar-bench\r\n%s"
           "EngineSize=%d\r\nVIDataFileSize=%d\r\n" % (params, len(image), len(data))).encode()
    setup = archive([("visetup.ini", ini), ("Englishvi.lng", open(language, "rb").read())])
    with open(os.path.join(work, name), "wb") as f:
        f.write(image + data + setup + b"ZYX" + b"%010d" % len(setup))
PY
}
packages "$engine" "$work"
if [ "$i686" = 1 ]; then packages "$shipped" "$work/i686"; fi

wine_prefix_up
display_up

# Mean wall time in milliseconds of RUNS runs, after one warm-up run.
measure() {
  "$WINE" "$@" >/dev/null 2>&1 || true
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$WINE" "$@" >/dev/null 2>&1 || true; done
  end=$(date +%s%N)
  echo $(((end - start) / 1000000 / runs))
}

trivial_ms=$(measure "$work/trivial.exe")
silent_ms=$(measure "$work/empty.exe" /S)
startup_ms=$(measure "$work/refused.exe" /S)
if [ "$i686" = 1 ]; then
  trivial32_ms=$(measure "$work/i686/trivial.exe")
  silent32_ms=$(measure "$work/i686/empty.exe" /S)
  startup32_ms=$(measure "$work/i686/refused.exe" /S)
fi
rm -rf "$WINEPREFIX/drive_c/velmar-bench"

ratio() { python3 -c "print('%.2f' % ($1 / max($2, 1)))"; }
size() { stat -c %s "$1"; }
echo "image size: engine (x86-64) $(size "$engine") bytes, trivial window program $(size "$work/trivial.exe") bytes," \
  "ratio $(ratio "$(size "$engine")" "$(size "$work/trivial.exe")")"
if [ -f "$shipped" ]; then
  echo "image size: shipped engine (i686) $(size "$shipped") bytes"
fi
echo "wall time over $runs runs: trivial window program ${trivial_ms} ms"
echo "wall time: silent run of an empty package ${silent_ms} ms, ratio $(ratio "$silent_ms" "$trivial_ms")"
echo "wall time: start-up alone (extraction, language, clean-up) ${startup_ms} ms, ratio $(ratio "$startup_ms" "$trivial_ms")"
if [ "$emulated" = 1 ]; then
  echo "i686: not timed (32-bit programs run under emulation on this machine)"
fi
if [ "$i686" = 1 ]; then
  echo "i686 wall time over $runs runs: trivial window program ${trivial32_ms} ms"
  echo "i686 wall time: silent run of an empty package ${silent32_ms} ms, ratio $(ratio "$silent32_ms" "$trivial32_ms")"
  echo "i686 wall time: start-up alone ${startup32_ms} ms, ratio $(ratio "$startup32_ms" "$trivial32_ms")"
fi
