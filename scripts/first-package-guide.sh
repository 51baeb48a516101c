#!/usr/bin/env bash
# Follows docs/first-package.md as a reader would and checks under Wine what each step promises:
# the project file is the one printed in the guide, the build prints its success line, the silent
# installation leaves the files, shortcuts, registry value, Programs-and-Features entry and setup
# log the guide lists, and the silent uninstallation takes all of it away again.
#
# The builder folder (the guide's VELMAR) is build/test-dist unless VELMAR is set: its engine is the
# x86-64 build of the same sources, which runs with wine64 where 32-bit Wine cannot start, and, like
# the shipped 32-bit engine, installs into "C:\Program Files (x86)" and writes the 32-bit registry
# view. The Wine prefix is the test prefix of scripts/wine-env.sh instead of the guide's own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
VELMAR=${VELMAR:-$root/build/test-dist}
guide="$root/docs/first-package.md"
source "$root/scripts/wine-env.sh"

work=$(mktemp -d)
cleanup() { rm -rf "$work"; display_down; }
trap cleanup EXIT
fail() { echo "first-package guide: FAILED: $*" >&2; exit 1; }
step() { echo "first-package guide: $*"; }

# The fenced block of a language that follows a heading of the guide ("## 2." -> the ini block).
guide_block() {  # heading-prefix language
  awk -v h="$1" -v lang="$2" '
    index($0, h) == 1 { inside = 1; next }
    inside && /^## / { exit }
    inside && $0 == "```" lang { copy = 1; next }
    copy && $0 == "```" { exit }
    copy { print }' "$guide"
}

# Steps 1 and 2: the application folder and the project file exactly as the guide prints it, which
# must also be the example shipped in examples/FirstPackage.
project="$work/FirstPackage"
mkdir -p "$project/app"
cp "$root/examples/FirstPackage/app/Greeter.exe" "$root/examples/FirstPackage/app/Readme.txt" "$project/app/"
guide_block "## 2." ini >"$project/FirstPackage.vip"
[ -s "$project/FirstPackage.vip" ] || fail "no project file found in the guide"
diff <(tr -d '\r' <"$root/examples/FirstPackage/FirstPackage.vip") "$project/FirstPackage.vip" ||
  fail "the guide's project file differs from examples/FirstPackage/FirstPackage.vip"

# Step 3: build.
step "building"
cd "$project"
"$VELMAR/vinstaller" /S FirstPackage.vip --strict >"$work/build.out" 2>"$work/build.err" ||
  { cat "$work/build.err"; fail "the build ended with exit code $?"; }
[ ! -s "$work/build.err" ] || { cat "$work/build.err"; fail "the build printed messages"; }
grep -qx "Build completed successfully: $project/Output/GreeterSetup.exe" "$work/build.out" ||
  { cat "$work/build.out"; fail "no success line"; }

# Step 4: install silently with a log, then look from outside.
wine_prefix_up
display_up
drive="$WINEPREFIX/drive_c"
installed="$drive/Program Files (x86)/Velmar Greeter"
group="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmar Greeter"
desktop="$drive/users/Public/Desktop/Velmar Greeter.lnk"
value_key='HKCU\Software\Velmar Examples\Greeter'
entry_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\{3E0C5A1B-7D24-4F6E-9B8A-2C1D0E4F5A6B}'
[ ! -e "$installed" ] || fail "a Velmar Greeter is installed already: $installed"

step "installing"
code=0
timeout 600 "$WINE" Output/GreeterSetup.exe /S /L >"$work/setup.out" 2>&1 || code=$?
"$WINESERVER" -w
[ "$code" = 0 ] || fail "the setup ended with exit code $code"
for file in Greeter.exe Readme.txt Uninstall.exe Uninstall.ini; do
  [ -f "$installed/$file" ] || fail "missing after installing: $installed/$file"
done
for link in "$group/Velmar Greeter.lnk" "$group/Uninstall Velmar Greeter.lnk" "$desktop"; do
  [ -f "$link" ] || fail "missing shortcut: $link"
done
"$WINE" reg query "$value_key" >"$work/value.txt" 2>&1 || fail "no registry key $value_key"
grep -q 'Greeting *REG_SZ *Hello from Velmar Greeter 1.0!' "$work/value.txt" ||
  { cat "$work/value.txt"; fail "the greeting value is not as the guide says"; }
"$WINE" reg query "$entry_key" /reg:32 >"$work/entry.txt" 2>&1 || fail "no Programs-and-Features entry"
for expected in 'DisplayName *REG_SZ *Velmar Greeter' 'DisplayVersion *REG_SZ *1.0' \
                'Publisher *REG_SZ *Velmar Examples' 'UninstallString *REG_SZ *C:\\Program Files (x86)\\Velmar Greeter\\Uninstall.exe'; do
  grep -q "$expected" "$work/entry.txt" || { cat "$work/entry.txt"; fail "entry lacks $expected"; }
done
timeout 300 "$WINE" uninstaller --list >"$work/list.txt" 2>&1 || true
grep -q '{3E0C5A1B-7D24-4F6E-9B8A-2C1D0E4F5A6B}|||Velmar Greeter' "$work/list.txt" ||
  { cat "$work/list.txt"; fail "wine uninstaller --list does not show the product"; }
log="$drive/users/$(id -un)/Temp/VISETUPLOG.TXT"
[ "$(tail -n 1 "$log" | tr -d '\r')" = "InstalledWithError=0" ] || fail "the setup log does not end with InstalledWithError=0"

# Step 5: uninstall silently; everything of step 4 is gone.
step "uninstalling"
code=0
timeout 600 "$WINE" 'C:\Program Files (x86)\Velmar Greeter\Uninstall.exe' /S >"$work/uninstall.out" 2>&1 || code=$?
"$WINESERVER" -w
[ "$code" = 0 ] || fail "the uninstaller ended with exit code $code"
for gone in "$installed" "$group" "$desktop"; do
  [ ! -e "$gone" ] || fail "left behind after uninstalling: $gone"
done
! "$WINE" reg query "$value_key" >/dev/null 2>&1 || fail "the greeting value is left behind"
! "$WINE" reg query "$entry_key" /reg:32 >/dev/null 2>&1 || fail "the Programs-and-Features entry is left behind"
step "every step works as written"
