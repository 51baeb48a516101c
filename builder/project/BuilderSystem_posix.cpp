// Linux side of the project code's system calls: environment, Documents folder, GUIDs, folder listings.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "builder/project/BuilderContext.h"
#include "builder/project/DirectoryListing.h"
#include "builder/project/Expand.h"
#include "builder/project/ProjectPaths.h"

namespace project {

// A variable set to an empty value gives an empty string, not nothing.
std::optional<std::string> ReadEnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::string UserDocumentsFolder() {
    const char* home = std::getenv("HOME");
    // Without HOME the result is "/Documents".
    return std::string(home != nullptr ? home : "") + "/Documents";
}

std::string NewGuidString() {
    unsigned char bytes[16];
    FILE* random = std::fopen("/dev/urandom", "rb");
    // Returns "0" both when /dev/urandom cannot be opened and when fewer than 16 bytes come back.
    if (random == nullptr) return "0";
    const bool ok = std::fread(bytes, 1, sizeof bytes, random) == sizeof bytes;
    std::fclose(random);
    if (!ok) return "0";
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 1
    static const char kHex[] = "0123456789ABCDEF";
    std::string guid = "{";
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping in upper-case hex inside
        // braces, 38 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) guid += '-';
        guid += kHex[bytes[i] >> 4];
        guid += kHex[bytes[i] & 0x0F];
    }
    return guid + "}";
}

char HostSeparator() { return '/'; }

std::string ToHostPath(std::string_view path) {
    std::string result(path);
    // Every backslash becomes a slash: "a\b\c" gives "a/b/c".
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string ToStoredPath(std::string_view path) {
    // An absolute Linux path stays as it is: in the stored form a leading "\" would make it relative.
    std::string result(path);
    // The early return also leaves inner slashes as they are: "/opt/x" stays "/opt/x", while "a/b"
    // becomes "a\b".
    if (!result.empty() && result[0] == '/') return result;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::optional<std::vector<DirectoryEntry>> ListDirectory(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return std::nullopt;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (dirent* item = readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        DirectoryEntry entry;
        entry.name = name;
        entry.hidden = name[0] == '.';
        struct stat info {};
        // stat follows symbolic links; when it fails, the entry keeps its default folder flag and
        // size.
        if (stat((base + name).c_str(), &info) == 0) {
            entry.isFolder = S_ISDIR(info.st_mode);
            if (!entry.isFolder) entry.size = static_cast<uint64_t>(info.st_size);
        }
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    // Names sort by plain byte order, so upper-case names come before lower-case ones.
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

bool IsHiddenPath(const std::string& path) {
    // The search starts before the last character, so a trailing slash stays in the name: "/a/.b/"
    // gives ".b/", which counts as hidden. "" is never hidden.
    const size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return !name.empty() && name[0] == '.';
}

}  // namespace project
