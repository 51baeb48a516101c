// A file's version resource. version.dll is loaded on first use (from the system folder) so that
// the programs do not import it. FileVersion_win.cpp.
#pragma once

#include <optional>
#include <string>

namespace sys {

// "major.minor.release.build" of the fixed version information; nullopt when the file has none.
std::optional<std::string> FileVersion(const std::string& path);

}  // namespace sys
