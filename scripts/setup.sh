#!/usr/bin/env bash
# Installs everything the project needs on a Debian 12 machine (run as root). Idempotent: packages that
# are already present are skipped, so running it again costs a few seconds.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config zlib1g-dev googletest libgtest-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev mingw-w64-tools binutils-mingw-w64-i686
  wine wine32:i386 wine64 xvfb x11-utils imagemagick
  zip unzip p7zip-full nsis time clang-format osslsigncode openssl python3
  clang libclang-rt-14-dev
)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  name=${p%%:*}; arch=${p#*:}; [ "$arch" = "$p" ] && arch=""
  if [ -n "$arch" ]; then q="$name:$arch"; else q="$name"; fi
  if ! dpkg-query -W -f='${Status}' "$q" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi

# Wine's 32-bit half is a 32-bit Linux program. Some kernels refuse those ("Exec format error"); there
# the i386 ELF format is handed to Debian's qemu-user-static through binfmt_misc. The "F" flag opens
# the emulator now, so it is found from inside any mount namespace or chroot Wine ends up in. Where
# the kernel runs 32-bit code natively nothing is registered: native is much faster.
binfmt=/proc/sys/fs/binfmt_misc
i386_entry=qemu-i386
i386_starts() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

if i386_starts; then
  if [ -f "$binfmt/$i386_entry" ]; then echo "setup: 32-bit Linux programs start (through $i386_entry)"
  else echo "setup: 32-bit Linux programs start natively"; fi
else
  if ! dpkg-query -W -f='${Status}' qemu-user-static 2>/dev/null | grep -q "install ok installed"; then
    echo "setup: installing qemu-user-static (this kernel runs no 32-bit Linux programs)"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends qemu-user-static
  fi
  [ -f "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
  # An entry of ours that does not start programs (e.g. left over with another emulator path) goes.
  [ -f "$binfmt/$i386_entry" ] && echo -1 >"$binfmt/$i386_entry"
  magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf '%s' ":$i386_entry:M::$magic:$mask:/usr/bin/qemu-i386-static:F" >"$binfmt/register"
  if i386_starts; then
    echo "setup: 32-bit Linux programs start through qemu-i386-static (binfmt_misc entry $i386_entry)"
  else
    echo "setup: 32-bit Linux programs still do not start; the 32-bit Wine tier will fail" >&2
    exit 1
  fi
fi

# The 7-Zip console that packages with external data carry, built from Debian's 7-Zip source (cached
# per source version, so this costs seconds after the first run).
bash "$(dirname "$0")/seven-zip.sh"
