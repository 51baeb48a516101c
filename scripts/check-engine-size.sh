#!/usr/bin/env bash
# Every package starts with a copy of the engine, so each byte of it is paid by every package. Fails
# when the shipped 32-bit engine image is larger than the limit and then lists, from the linker's
# map file, the object files that take the most room (the place to look for what grew).
#
#   scripts/check-engine-size.sh [limit-bytes]      default 400000
# The limit is 400,000 bytes, the smallest offset at which the package format lets the data begin;
# bench/README.md says what the image holds and what was done to keep it there.
#   TOP=30 scripts/check-engine-size.sh             more contributors in the list
# The Modern-interface engine Data\Engine.dat, the one a new project's packages carry, is held to
# its own limit (MODERN_LIMIT bytes, default below): the Classic image plus the Modern pages.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
limit=${1:-400000}
modern_limit=${MODERN_LIMIT:-408000}

# contributors <map>: bytes each object file puts into the image, largest first.
contributors() {
  python3 - "$1" "${TOP:-20}" <<'PY'
import collections, re, sys
text = open(sys.argv[1], errors="replace").read()
text = text[text.find("Linker script and memory map"):]
sizes = collections.Counter()
section = pending = None
for line in text.split("\n"):
    top = re.match(r"^(\.\w+)", line)
    if top:
        section = top.group(1)
    if not section or section.startswith(".debug"):
        continue
    # An input section is " .name 0xADDR 0xSIZE file", or " .name" with the rest on the next line.
    m = re.match(r"^ \.\S+\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$", line)
    if m:
        sizes[m.group(2)] += int(m.group(1), 16)
        pending = None
        continue
    if re.match(r"^ \.\S+$", line):
        pending = True
        continue
    m = re.match(r"^\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$", line)
    if pending and m:
        sizes[m.group(2)] += int(m.group(1), 16)
    pending = None
for name, size in sizes.most_common(int(sys.argv[2])):
    print("%9d  %s" % (size, re.sub(r"^.*/", "", name)))
PY
}

status=0
check() {  # file in dist/Data, limit, map file
  local engine=$root/dist/Data/$1 size
  [ -f "$engine" ] || { echo "engine size: $engine is missing (scripts/build.sh builds it)"; status=1; return; }
  size=$(stat -c %s "$engine")
  echo "engine size: dist/Data/$1 is $size bytes (limit $2)"
  [ "$size" -le "$2" ] && return
  echo "engine size: over the limit by $((size - $2)) bytes; the largest contributors:"
  if [ -f "$3" ]; then contributors "$3"; else echo "  (no map file at $3)"; fi
  status=1
}
check Engine1.dat "$limit" "$root/build/win32/engine/Engine1.exe.map"
check Engine.dat "$modern_limit" "$root/build/win32/engine/EngineModern.exe.map"
exit $status
