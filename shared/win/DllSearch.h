// Restricts DLL loading to the system folder, so that a DLL planted beside a downloaded program is
// never loaded. Called first thing in every shipped program; the functions are looked up at run
// time so that Windows versions without them still start.
#pragma once

namespace security {

void RestrictDllSearch();

}  // namespace security
