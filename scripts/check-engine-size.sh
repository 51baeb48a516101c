#!/usr/bin/env bash
# Every package starts with a copy of the engine, so each byte of it is paid by every package. Fails
# when the shipped 32-bit engine image is larger than the limit and then lists, from the linker's
# map file, the object files that take the most room (the place to look for what grew).
#
#   scripts/check-engine-size.sh [limit-bytes]      default 400000
# The limit is 400,000 bytes, the smallest offset at which the package format lets the data begin;
# bench/README.md says what the image holds and what was done to keep it there.
#   TOP=30 scripts/check-engine-size.sh             more contributors in the list
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
limit=${1:-400000}
engine=$root/dist/Data/Engine1.dat
map=$root/build/win32/engine/Engine1.exe.map
[ -f "$engine" ] || { echo "engine size: $engine is missing (scripts/build.sh builds it)"; exit 1; }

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

size=$(stat -c %s "$engine")
echo "engine size: dist/Data/Engine1.dat is $size bytes (limit $limit)"
[ "$size" -le "$limit" ] && exit 0
echo "engine size: over the limit by $((size - limit)) bytes; the largest contributors:"
if [ -f "$map" ]; then contributors "$map"; else echo "  (no map file at $map)"; fi
exit 1
