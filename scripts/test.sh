#!/usr/bin/env bash
# Sets up the machine, builds every tree and runs the three test tiers:
#   1. native unit tests (and the same under AddressSanitizer/UBSan)
#   2. Windows unit tests, x86-64 build, under Wine
#   3. end-to-end scenarios: real packages run under Wine
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh --asan
source scripts/wine-env.sh

status=0
echo "== tier 1: native unit tests"
ctest --test-dir build/native -LE e2e --output-on-failure || status=1
echo "== tier 1: native unit tests under AddressSanitizer/UBSan"
ctest --test-dir build/asan -R "unit_(shared|engine|builder)" --output-on-failure || status=1

wine_prefix_up
display_up
trap 'wine_down; display_down' EXIT
echo "== tier 2: Windows unit tests under Wine"
ctest --test-dir build/win64 --output-on-failure || status=1
echo "== tier 3: end-to-end under Wine"
VELMAR_DIST="$root/build/test-dist" VELMAR_SHIPPED_DIST="$root/dist" \
  ctest --test-dir build/native -L e2e --output-on-failure || status=1
echo "== import table check of the shipped programs"
bash scripts/check-imports.sh || status=1

[ $status = 0 ] && echo "all tiers passed" || echo "some tests FAILED"
exit $status
