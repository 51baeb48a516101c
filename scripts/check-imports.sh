#!/usr/bin/env bash
# The engine, the uninstaller, the companions and the 7-Zip console that packages carry must start on
# Windows XP: they may not import functions that old Windows lacks (those are looked up at run time).
# Lists any such import in the shipped programs.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
newer='SetDefaultDllDirectories|AddDllDirectory|IsWow64Process|Wow64DisableWow64FsRedirection|Wow64RevertWow64FsRedirection|GetTickCount64|SHGetKnownFolderPath|GetFinalPathNameByHandle|CreateSymbolicLink|InitializeConditionVariable|SleepConditionVariable|WakeConditionVariable|AcquireSRWLock|ReleaseSRWLock|InitOnceExecuteOnce|GetFileInformationByHandleEx|SetFileInformationByHandle|RegGetValue|RegDeleteKeyEx|GetUserDefaultUILanguage2|LocaleNameToLCID|GetUserDefaultLocaleName|CompareStringEx|FlsAlloc|TaskDialog|GetTempPath2|BCryptGenRandom'
status=0
for f in "$root"/dist/Data/Engine1.dat "$root"/dist/Data/Engine2.dat "$root"/dist/Data/Engine.dat "$root"/dist/Uninstall.exe \
  "$root"/dist/Downloader.exe "$root"/dist/Updater.exe "$root"/dist/Data/7za.exe; do
  [ -f "$f" ] || continue
  hits=$(i686-w64-mingw32-objdump -p "$f" | grep -E "^\s+[0-9a-f]+\s+[0-9]+\s+($newer)\b" || true)
  if [ -n "$hits" ]; then
    echo "imports missing on old Windows in ${f#$root/}:"; echo "$hits"; status=1
  fi
done
[ $status = 0 ] && echo "import check: ok"
exit $status
