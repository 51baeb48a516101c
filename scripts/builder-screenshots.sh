#!/usr/bin/env bash
# Saves the builder's main window as PNG files in build/artifacts/screenshots (a CI artifact) at 96
# and 144 dots per inch: one picture per tab of the General page (the first is the window as it
# opens), the Parameters tab in update mode, the prerequisite editor, the Interface page's tabs (the
# Custom tab also with its components and the component editor), the System page's tabs, the
# Shortcuts tab with its editor and the "Select File or Folder" picker, the Register page's tabs
# (each list tab with its item editor), the Installation page's Files and Folders, Uninstallation, Updater and
# Advanced tabs (the two tools included), and the Options dialog's three tabs. Runs the x86-64
# builder of build/test-dist on a display of its own, large enough for the window at 144 dpi; the
# prefix's resolution is set for the run and put back to 96 afterwards.
# Expects scripts/wine-env.sh sourced and the prefix up (as scripts/test.sh has them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist="${VELMAR_DIST:-$root/build/test-dist}"
out="$root/build/artifacts/screenshots"
mkdir -p "$out"
tool() { "$WINE" "$dist/Tools/vtesttool.exe" "$@" >/dev/null 2>&1; }

n=121
while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; "$WINE" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
export DISPLAY=":$n"

title="New Product - Velmar Installer 8.6"
tabs=(information parameters requirements prerequisites output)
interface_tabs=(main languages user-information custom finish)
status=0
# Names the line of a step that did not work, so that a failure in a CI log says where it happened.
failed() {
  echo "builder screenshots at $dpi dpi: the step at line $1 of $0 did not work"
  status=1
}
# list_tab <name> <editor caption>: the shown list tab, then its item editor as "Add..." (4003) opens
# it; moves on to the next tab.
list_tab() {
  sleep 1
  import -window "$title" "$out/builder-$1-$dpi.png" || failed $LINENO
  if tool click "$title" 4003 && tool wait-window "$2"; then
    sleep 1
    import -window "$2" "$out/builder-editor-$1-$dpi.png" || failed $LINENO
    tool click "$2" Cancel || failed $LINENO
  else
    failed $LINENO
  fi
  tool command "$title" 3160
}
for dpi in 96 144; do
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  # Without remembered geometry the window opens at its designed size for this resolution.
  "$WINE" reg delete 'HKCU\Software\Kestrova\Velmar Installer\Settings' /f >/dev/null 2>&1 || true
  "$WINESERVER" -w
  "$WINE" "$dist/VInstaller.exe" >"$out/builder-$dpi.log" 2>&1 &
  builder=$!
  if ! tool wait-window "$title"; then
    failed $LINENO
    kill "$builder" 2>/dev/null
    continue
  fi
  for tab in "${tabs[@]}"; do
    sleep 1
    import -window "$title" "$out/builder-general-$tab-$dpi.png" || failed $LINENO
    tool command "$title" 3160  # the next tab (Ctrl+Tab)
  done
  # The Interface page's tabs.
  tool command "$title" 3112
  for tab in "${interface_tabs[@]}"; do
    sleep 1
    import -window "$title" "$out/builder-interface-$tab-$dpi.png" || failed $LINENO
    if [ "$tab" = custom ]; then
      # The components switched on, two rows from "Add Standard Components", and the component editor.
      tool check "$title" 6020 1 || failed $LINENO
      tool check "$title" 6025 1 &
      tool click "Velmar Installer" "Yes" || failed $LINENO
      wait $! || failed $LINENO
      sleep 1
      import -window "$title" "$out/builder-interface-custom-components-$dpi.png" || failed $LINENO
      tool click "$title" 4003 && tool wait-window "Add Component" || failed $LINENO
      sleep 1
      import -window "Add Component" "$out/builder-editor-component-$dpi.png" || failed $LINENO
      tool click "Add Component" Cancel || failed $LINENO
    fi
    tool command "$title" 3160
  done
  tool command "$title" 3110
  # Back on the Information tab: the Parameters tab in update mode.
  tool command "$title" 3160
  tool check "$title" 3227 1 || failed $LINENO
  sleep 1
  import -window "$title" "$out/builder-general-parameters-update-mode-$dpi.png" || failed $LINENO
  # The prerequisite editor, filled by its "ASP.NET Core 5" preset (the choice waits for the question).
  tool command "$title" 3160
  tool command "$title" 3160
  tool click "$title" 4003 || failed $LINENO
  tool choose "Add Prerequisite" 5502 "ASP.NET Core 5" &
  tool click "Velmar Installer" "Yes" || failed $LINENO
  wait $! || failed $LINENO
  sleep 1
  import -window "Add Prerequisite" "$out/builder-prerequisite-editor-$dpi.png" || failed $LINENO
  tool click "Add Prerequisite" "Cancel" || failed $LINENO
  # The System page's four tabs, each with its item editor as "Add..." opens it.
  tool command "$title" 3113
  for tab in registry:"Add Registry Value" ini-files:"Add INI Value" variables:"Add Variable" \
    commands:"Add Command"; do
    list_tab "system-${tab%%:*}" "${tab#*:}"
  done
  # The Shortcuts tab, its editor and the file picker; the Register page's three tabs.
  tool command "$title" 3111 && tool command "$title" 3160 && sleep 1
  import -window "$title" "$out/builder-installation-shortcuts-$dpi.png" || failed $LINENO
  tool click "$title" 4003 && tool wait-window "Create Shortcut" && sleep 1
  import -window "Create Shortcut" "$out/builder-editor-shortcut-$dpi.png" || failed $LINENO
  tool click "Create Shortcut" 4110 && tool wait-window "Select File or Folder" && sleep 1
  import -window "Select File or Folder" "$out/picker-select-file-$dpi.png" || failed $LINENO
  tool click "Select File or Folder" Cancel; tool click "Create Shortcut" Cancel
  tool command "$title" 3114
  for tab in file-associations:"Add File Association" environment-variables:"Add Environment Variable" \
    others:"Add Registration"; do
    list_tab "register-${tab%%:*}" "${tab#*:}"
  done
  # The Installation page: Files and Folders, then (past Shortcuts) the three tool tabs with the
  # uninstaller and the update checker included.
  tool command "$title" 3111
  tool command "$title" 3161  # the page opens on its last tab, Shortcuts: back to Files and Folders
  sleep 1
  import -window "$title" "$out/builder-installation-files-$dpi.png" || failed $LINENO
  tool command "$title" 3160
  tool command "$title" 3160
  tool check "$title" 5701 1 || failed $LINENO
  for tab in uninstallation updater advanced; do
    [ "$tab" = updater ] && { tool check "$title" 5751 1 || failed $LINENO; }
    sleep 1
    import -window "$title" "$out/builder-installation-$tab-$dpi.png" || failed $LINENO
    tool command "$title" 3160
  done
  # The Options dialog on each of its tabs (the tab strip has the focus; Right selects the next).
  tool command "$title" 3116
  if tool wait-window "Options"; then
    for tab in general files links; do
      sleep 1
      import -window "Options" "$out/builder-options-$tab-$dpi.png" || failed $LINENO
      tool key "Options" right
    done
    tool click "Options" "Cancel" || failed $LINENO
  else
    failed $LINENO
  fi
  tool close "$title" || failed $LINENO
  tool click "Save Changes" "No" || failed $LINENO
  wait "$builder" || failed $LINENO
done
[ $status = 0 ] || echo "builder screenshots: the builder did not run as expected, see $out/builder-*.log"
exit $status
