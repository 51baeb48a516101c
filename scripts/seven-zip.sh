#!/usr/bin/env bash
# The 7-Zip console "7za.exe" that packages of types 1 and 2 carry to extract their external data
# file, and that "Create Data File..." runs. It is 7-Zip itself, built from Debian's 7-Zip source
# package with mingw-w64 (7-Zip's own gcc makefile of the stand-alone console, CPP/7zip/Bundles/Alone):
#   i686    -> dist/Data/7za.exe             (ships beside the builder)
#   x86_64  -> build/test-dist/Data/7za.exe  (the broad Wine tiers run 64-bit programs)
# Each build is kept in a cache folder keyed by the source version ($VELMAR_CACHE, else
# ~/.cache/velmar), so a second run only copies.
#
#   seven-zip.sh          fetch (the first time as root: a deb-src entry and apt-get), build, place
#   seven-zip.sh --place  only copy the cached build into dist/ and build/test-dist/ (build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${VELMAR_CACHE:-${HOME:-/root}/.cache/velmar}/7zip
arches=(i686 x86_64)

place() {
  local version
  version=$(cat "$cache/current" 2>/dev/null || true)
  if [ -z "$version" ] || [ ! -f "$cache/$version/i686/7za.exe" ]; then
    echo "seven-zip: no 7za.exe built yet (run scripts/setup.sh)" >&2
    return 1
  fi
  install -D -m 0755 "$cache/$version/i686/7za.exe" "$root/dist/Data/7za.exe"
  install -D -m 0755 "$cache/$version/x86_64/7za.exe" "$root/build/test-dist/Data/7za.exe"
}

if [ "${1:-}" = --place ]; then
  place
  exit
fi

# Debian lists source packages only with a deb-src entry: one for the suites the machine already
# installs from, written once.
srcList=/etc/apt/sources.list.d/velmar-deb-src.sources
source_version() { apt-cache showsrc 7zip 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1; }
version=$(source_version)
if [ -z "$version" ] && [ ! -f "$srcList" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$srcList"
  else
    # One-line format: "deb URI suite components" becomes "deb-src ...", in the deb822 form.
    grep -hE '^deb\s' /etc/apt/sources.list 2>/dev/null | while read -r _ uri suite components; do
      printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$components"
    done >"$srcList"
  fi
  apt-get update -qq
  version=$(source_version)
fi

if [ -z "$version" ]; then
  # Offline, or no source listed: a build cached earlier still serves.
  echo "seven-zip: Debian's 7zip source is not available; using the cached build" >&2
  place
  exit
fi

if [ ! -f "$cache/$version/i686/7za.exe" ] || [ ! -f "$cache/$version/x86_64/7za.exe" ]; then
  work=$(mktemp -d)
  chmod 755 "$work"  # apt-get source downloads as its own user
  trap 'rm -rf "$work"' EXIT
  echo "seven-zip: building 7za.exe from Debian's 7zip $version"
  (cd "$work" && apt-get source -qq --download-only "7zip=$version" >/dev/null &&
    dpkg-source -x --no-check ./*.dsc src >/dev/null)
  launcher=()
  command -v ccache >/dev/null && launcher=(ccache)
  for arch in "${arches[@]}"; do
    out="$work/$arch"
    mkdir -p "$out"
    # MSYSTEM selects the makefile's POSIX shell commands; no assembler: the C versions of the
    # hash and CRC routines. Warnings stay warnings: a newer compiler must not stop the set-up.
    nice make -C "$work/src/CPP/7zip/Bundles/Alone" -f makefile.gcc -j2 \
      IS_MINGW=1 MSYSTEM=MINGW32 O="$out" MY_ARCH= USE_ASM= CFLAGS_WARN_WALL=-Wall \
      CC="${launcher[*]} $arch-w64-mingw32-gcc" CXX="${launcher[*]} $arch-w64-mingw32-g++" \
      RC="$arch-w64-mingw32-windres" >"$work/make-$arch.log" 2>&1 ||
      { tail -n 30 "$work/make-$arch.log" >&2; exit 1; }
    "$arch-w64-mingw32-strip" "$out/7za.exe"
    install -D -m 0755 "$out/7za.exe" "$cache/$version/$arch/7za.exe"
  done
fi
echo "$version" >"$cache/current"
place
echo "seven-zip: 7za.exe from 7zip $version in dist/Data and build/test-dist/Data"
