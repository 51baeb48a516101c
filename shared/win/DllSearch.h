// Restricts DLL loading to the system folder, so that a DLL planted beside a downloaded program is
// never loaded. Called first thing in every shipped program; the functions are looked up at run
// time so that Windows versions without them still start.
#pragma once

namespace security {

void RestrictDllSearch();

// Loads a system DLL by its full path in the system folder (never from the program's folder or the
// current folder, whatever the search order of this Windows); nullptr when it is not there. The
// module stays loaded for the life of the process.
void* LoadSystemLibrary(const wchar_t* fileName);

}  // namespace security
