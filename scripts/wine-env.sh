# Sourced by the scripts: the private Wine prefix and display the Windows programs run in.
# The loader is wine64, which hands a 32-bit program to Wine's 32-bit loader by itself. That loader
# is a 32-bit Linux program: where the kernel refuses those, scripts/setup.sh has it run through
# qemu, minutes per program start, so the broad tiers run the x86-64 build of the same sources and
# only the 32-bit tier (its own prefix, build/wine32) runs the shipped 32-bit programs.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINE=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEPREFIX=${WINEPREFIX:-$root/build/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# wine_prefix_up: creates the prefix WINEPREFIX once and reuses it afterwards. About 15 s for the
# 64-bit half; where Wine's 32-bit half runs under emulation, setting up that half adds minutes.
wine_prefix_up() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >"$WINEPREFIX.wineboot.log" 2>&1 || true
    "$WINESERVER" -w
    # Made while 32-bit Linux programs start: wineboot set up the prefix's 32-bit half too.
    if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then touch "$WINEPREFIX/.velmar-wow64"; fi
  fi
  if [ ! -f "$WINEPREFIX/.velmar-folders" ]; then
    wine_prefix_folder_values && touch "$WINEPREFIX/.velmar-folders"
  fi
}

# wine32_prefix_up: the 32-bit tier's own prefix build/wine32. Setting up a prefix's 32-bit half
# takes minutes under emulation, so it is a copy of the prefix above when that one has the half
# (call it right after wine_prefix_up, while no program runs there), and made afresh otherwise.
wine32_prefix_up() {
  local wow64="$root/build/wine32"
  [ -f "$wow64/.velmar-folders" ] && return 0
  rm -rf "$wow64"
  if [ -f "$WINEPREFIX/.velmar-wow64" ] && [ -f "$WINEPREFIX/.velmar-folders" ]; then
    cp -a "$WINEPREFIX" "$wow64"
  else
    (WINEPREFIX="$wow64"; wine_prefix_up)
  fi
}

# A prefix made by wine64 alone lacks the program-folder values that 64-bit Windows keeps in its
# 32-bit registry view (and ProgramW6432Dir in both); add them as Windows has them, so 32-bit
# packages resolve <ProgramFiles> to "C:\Program Files (x86)" as on a real machine.
wine_prefix_folder_values() {
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion' pf='C:\Program Files' pf86='C:\Program Files (x86)'
  local view name value
  for view in 32 64; do
    for pair in "ProgramW6432Dir=$pf" "CommonW6432Dir=$pf\Common Files"; do
      "$WINE" reg add "$key" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f /reg:$view >/dev/null 2>&1 || return 1
    done
  done
  for pair in "ProgramFilesDir=$pf86" "CommonFilesDir=$pf86\Common Files" \
              "ProgramFilesDir (x86)=$pf86" "CommonFilesDir (x86)=$pf86\Common Files"; do
    "$WINE" reg add "$key" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f /reg:32 >/dev/null 2>&1 || return 1
  done
  "$WINESERVER" -w
}

# display_up: starts Xvfb on a free display when none is set; display_down stops it by its pid.
display_up() {
  if [ -z "${DISPLAY:-}" ]; then
    local n=91
    while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  fi
}
display_down() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  unset XVFB_PID
  return 0
}
wine_down() { "$WINESERVER" -k 2>/dev/null || true; }
