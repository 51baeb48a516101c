// The version texts of a Windows executable's version resource, read from the file itself so that
// the builder finds them on Linux too. Every offset and length in the file is checked before use;
// a file that is not a PE image or has no version resource gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace project {

// "ProductVersion" (or "FileVersion" when fileVersion is set) of the string table of the first
// translation the resource names (else its first string table).
std::optional<std::string> ReadVersionText(const std::string& path, bool fileVersion);
// The same from an image held in memory.
std::optional<std::string> VersionTextFromImage(std::string_view image, bool fileVersion);

}  // namespace project
