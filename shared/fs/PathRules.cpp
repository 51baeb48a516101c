#include "shared/fs/PathRules.h"

#include "shared/text/Text.h"

namespace paths {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDriveRoot(std::string_view p) { return p.size() >= 3 && IsLetter(p[0]) && p[1] == ':' && p[2] == '\\'; }

// Length of the root that ".." may never climb above: "C:\" (3) or "\\server\share\" (through the
// separator after the share name). 0 when the path is not absolute.
size_t RootLength(std::string_view p) {
    if (IsDriveRoot(p)) return 3;
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
        size_t server = p.find('\\', 2);
        if (server == std::string_view::npos || server == 2) return 0;
        size_t share = p.find('\\', server + 1);
        if (share == server + 1) return 0;
        return share == std::string_view::npos ? p.size() : share + 1;
    }
    return 0;
}

// Removes the prefixes that reach the same file by another name. Empty when what is left is not a
// drive path or a share ("\\.\PhysicalDrive0", "\\?\Volume{...}").
std::string WithoutPrefixes(std::string p) {
    p = text::ReplaceAll(p, "/", "\\");
    for (;;) {
        bool local = text::StartsWithNoCase(p, "\\\\?\\") || text::StartsWithNoCase(p, "\\\\.\\") ||
                     text::StartsWithNoCase(p, "\\??\\");
        if (!local) break;
        std::string rest = p.substr(4);
        if (text::StartsWithNoCase(rest, "UNC\\")) {
            p = "\\\\" + rest.substr(4);
        } else if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
            p = rest.size() == 2 ? rest + "\\" : rest;
        } else {
            return {};
        }
    }
    // "\\host\C$\x": the administrative share of drive C on that host.
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
        size_t server = p.find('\\', 2);
        if (server != std::string::npos && p.size() >= server + 3 && IsLetter(p[server + 1]) && p[server + 2] == '$' &&
            (p.size() == server + 3 || p[server + 3] == '\\'))
            return std::string{p[server + 1], ':', '\\'} + (p.size() > server + 4 ? p.substr(server + 4) : "");
    }
    return p;
}

// Windows drops trailing dots and spaces from every component ("Windows." and "Windows " name
// "Windows"); a component of dots only is "." or ".." as far as it goes.
std::string TrimComponent(const std::string& part) {
    if (part == "." || part == "..") return part;
    size_t end = part.find_last_not_of(". ");
    return end == std::string::npos ? std::string() : part.substr(0, end + 1);
}

}  // namespace

bool IsAbsolutePath(std::string_view path) { return RootLength(WithoutPrefixes(std::string(path))) > 0; }

std::string NormalizePath(std::string_view path) {
    std::string p = WithoutPrefixes(std::string(path));
    size_t root = RootLength(p);
    if (root == 0) return {};
    std::string out = p.substr(0, root);
    if (out.back() != '\\') out += '\\';
    std::vector<std::string> parts;
    size_t start = root;
    while (start <= p.size()) {
        size_t end = p.find('\\', start);
        if (end == std::string::npos) end = p.size();
        std::string part = TrimComponent(p.substr(start, end - start));
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '\\';
        out += parts[i];
    }
    // A UNC root keeps no trailing separator unless nothing follows it; "C:\" keeps its own.
    if (parts.empty() && out.size() > 3 && out.back() == '\\') out.pop_back();
    return out;
}

bool SamePath(std::string_view a, std::string_view b) {
    std::string na = NormalizePath(a), nb = NormalizePath(b);
    return !na.empty() && text::EqualsNoCase(na, nb);
}

bool IsInsideFolder(std::string_view path, std::string_view folder) {
    std::string p = NormalizePath(path), f = NormalizePath(folder);
    if (p.empty() || f.empty()) return false;
    if (f.back() != '\\') f += '\\';
    return p.size() > f.size() && text::StartsWithNoCase(p, f);
}

size_t PathDepth(std::string_view path) {
    std::string p = NormalizePath(path);
    size_t root = RootLength(p);
    if (p.empty() || root >= p.size()) return 0;
    size_t depth = 1;
    for (size_t i = root; i < p.size(); ++i)
        if (p[i] == '\\') ++depth;
    return depth;
}

bool IsProtectedFolder(std::string_view folder, const ProtectedFolders& protectedFolders) {
    std::string f = NormalizePath(folder);
    if (f.size() < 4) return true;
    for (const std::string& s : protectedFolders.folders)
        if (!s.empty() && SamePath(f, s)) return true;
    size_t slash = f.find_last_of('\\');
    std::string parent = f.substr(0, slash);
    for (const std::string& s : protectedFolders.parentsOfProtected)
        if (!s.empty() && SamePath(parent, s)) return true;
    return false;
}

std::string CanonicalPath(std::string_view path, const LongPathResolver& longPath) {
    std::string p = NormalizePath(path);
    if (p.empty() || !longPath) return p;
    std::string resolved = NormalizePath(longPath(p));
    return resolved.empty() ? p : resolved;
}

std::string FolderOf(std::string_view path) {
    size_t at = path.find_last_of("\\/");
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

std::string ProgramOfCommandLine(std::string_view commandLine) {
    size_t start = commandLine.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    std::string_view line = commandLine.substr(start);
    if (line[0] == '"') {
        size_t close = line.find('"', 1);
        return std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(line.substr(0, line.find_first_of(" \t")));
}

}  // namespace paths
