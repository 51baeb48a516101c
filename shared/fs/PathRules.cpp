#include "shared/fs/PathRules.h"

#include <algorithm>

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
std::string WithoutPrefixes(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '/', '\\');
    for (;;) {
        // Every prefix starts with a backslash: drive paths skip the case-blind comparisons.
        bool local = !p.empty() && p[0] == '\\' &&
                     (text::StartsWithNoCase(p, "\\\\?\\") || text::StartsWithNoCase(p, "\\\\.\\") ||
                      text::StartsWithNoCase(p, "\\??\\"));
        if (!local) break;
        std::string_view rest = std::string_view(p).substr(4);
        if (text::StartsWithNoCase(rest, "UNC\\")) {
            p.replace(0, 8, "\\\\");  // "\\?\UNC\server" becomes "\\server"
        } else if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
            p.erase(0, 4);
            if (p.size() == 2) p += '\\';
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
std::string_view TrimComponent(std::string_view part) {
    if (part == "." || part == "..") return part;
    size_t end = part.find_last_not_of(". ");
    return end == std::string_view::npos ? std::string_view() : part.substr(0, end + 1);
}

}  // namespace

bool IsAbsolutePath(std::string_view path) { return RootLength(WithoutPrefixes(path)) > 0; }

std::string NormalizePath(std::string_view path) {
    const std::string p = WithoutPrefixes(path);
    const size_t root = RootLength(p);
    if (root == 0) return {};
    // The components are written after the root as they come; ".." takes back the last one.
    std::string out = p.substr(0, root);
    if (out.back() != '\\') out += '\\';
    const size_t rootEnd = out.size();
    out.reserve(p.size() + 1);
    for (size_t start = root; start <= p.size();) {
        size_t end = p.find('\\', start);
        if (end == std::string::npos) end = p.size();
        std::string_view part = TrimComponent(std::string_view(p).substr(start, end - start));
        if (part == "..") {
            size_t last = out.rfind('\\');
            out.resize(last == std::string::npos || last < rootEnd ? rootEnd : last);
        } else if (!part.empty() && part != ".") {
            if (out.size() > rootEnd) out += '\\';
            out += part;
        }
        start = end + 1;
    }
    // A UNC root keeps no trailing separator unless nothing follows it; "C:\" keeps its own.
    if (out.size() == rootEnd && out.size() > 3) out.pop_back();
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

ProtectedFolders CanonicalFolders(const ProtectedFolders& protectedFolders) {
    if (protectedFolders.canonical) return protectedFolders;
    auto canonicalList = [](const std::vector<std::string>& list) {
        std::vector<std::string> out;
        for (const std::string& s : list)
            if (std::string c = NormalizePath(s); !c.empty()) out.push_back(std::move(c));
        return out;
    };
    return {canonicalList(protectedFolders.folders), canonicalList(protectedFolders.parentsOfProtected), true};
}

bool IsProtectedFolder(std::string_view folder, const ProtectedFolders& protectedFolders) {
    const std::string f = NormalizePath(folder);
    if (f.size() < 4) return true;
    // The folder is canonical already; the entries are brought to their form unless they are.
    auto listed = [&](const std::string& canonical, const std::vector<std::string>& list) {
        return !canonical.empty() && std::any_of(list.begin(), list.end(), [&](const std::string& s) {
            return !s.empty() && text::EqualsNoCase(canonical, protectedFolders.canonical ? s : NormalizePath(s));
        });
    };
    return listed(f, protectedFolders.folders) ||
           listed(NormalizePath(f.substr(0, f.find_last_of('\\'))), protectedFolders.parentsOfProtected);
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
