// Start-up extraction: find the setup archive through the package trailer, copy it into the new
// setup temporary folder as "visetup.zip" and unpack it there. Nothing is written outside that
// folder whatever the archive's entry names are.
#pragma once

#include <string>
#include <string_view>

namespace engine {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

inline constexpr std::string_view kSetupZipName = "visetup.zip";
inline constexpr size_t kCopyBlockSize = 2048;

// The setup temporary folder's name begins with this; the clean-up touches no other folder.
inline constexpr std::string_view kSetupTempPrefix = "VITMP";

// Opens the package, scans for the trailer, copies the setup archive in 2048-byte blocks into
// tempDir (created before by the caller, empty) and extracts it there. Returns 0 or the fatal-error
// code: 100 package not readable, 1 no trailer, 3 "visetup.zip" cannot be written, 6 the archive
// cannot be extracted (also a trailer length that points before the file start).
int ExtractSetupArchive(const std::string& packagePath, const std::string& tempDir);

std::string JoinPath(std::string_view folder, std::string_view name);
std::string FileNameOf(const std::string& path);  // the part after the last backslash or slash
std::string FolderOf(const std::string& path);    // the part before it

}  // namespace engine
