#!/usr/bin/env bash
# The main job on a fresh machine: set up, build everything, then build the sample project into a
# setup package with the Linux builder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh
dist/vinstaller /S examples/Sample/Sample.vip
echo "example: package written as the project's output file (see examples/Sample/Sample.vip)"
