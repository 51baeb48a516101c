#!/usr/bin/env bash
# Runs the wizard's page-path tests (WizardPages.*) at each screen resolution given in dots per inch
# (default 96 and 144) and keeps a screenshot of every page as build/artifacts/screenshots/<dpi>/*.png.
# Each resolution has its own copy of the test prefix (build/wine-dpi<dpi>), so that the test prefix
# keeps 96 dpi. Expects the trees built (scripts/build.sh); starts Xvfb when DISPLAY is unset.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/wine-env.sh
display_up
wine_prefix_up
base=$WINEPREFIX
status=0
for dpi in "${@:-96 144}"; do
  for d in $dpi; do
    export WINEPREFIX="$root/build/wine-dpi$d"
    [ -f "$WINEPREFIX/system.reg" ] || cp -a "$base" "$WINEPREFIX"
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$d" /f >/dev/null 2>&1
    "$WINESERVER" -w
    out="$root/build/artifacts/screenshots/$d"
    rm -rf "$out"
    echo "== wizard pages at $d dpi -> $out"
    VELMAR_SCREENSHOT_DIR="$out" VELMAR_DIST="$root/build/test-dist" VELMAR_SHIPPED_DIST="$root/dist" \
      build/native/tests/e2e/e2e_tests --gtest_brief=1 --gtest_filter='WizardPages.*' || status=1
    wine_down
  done
done
display_down
exit $status
