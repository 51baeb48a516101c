// One folder's entries as the folder scan needs them, sorted by name so that nothing built from a
// listing depends on the order the file system returns entries in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace project {

struct DirectoryEntry {
    std::string name;  // UTF-8, without folder
    bool isFolder = false;
    bool hidden = false;  // Windows: the hidden attribute; Linux: a name starting with "."
    uint64_t size = 0;    // files only; 0 when it cannot be read
};

// The entries of folder (host path), "." and ".." left out, sorted by name (byte order); nothing
// when the folder is missing or cannot be read.
std::optional<std::vector<DirectoryEntry>> ListDirectory(const std::string& folder);

// Whether the file or folder at path (host path) is hidden, by the same rule as DirectoryEntry.
bool IsHiddenPath(const std::string& path);

}  // namespace project
