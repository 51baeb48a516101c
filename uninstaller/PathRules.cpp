/*
 * Classifies and rewrites Windows paths by their text alone. RootLength finds where a drive or UNC
 * root ends, and NormalizePath builds from it the form that SamePath, IsInsideFolder, PathDepth
 * and IsProtectedFolder all compare. A path that is not absolute normalises to an empty string, so
 * those functions answer false, false, 0 and true for it.
 */
#include "uninstaller/PathRules.h"

#include "shared/text/Text.h"

namespace uninstall {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the root that ".." may never climb above: "C:\" (3) or "\\server\share\" (through the
// separator after the share name). 0 when the path is not absolute.
size_t RootLength(std::string_view p) {
    // "C:\" gives 3, while "C:" and "C:x" give 0.
    if (p.size() >= 3 && IsLetter(p[0]) && p[1] == ':' && p[2] == '\\') return 3;
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
        size_t server = p.find('\\', 2);
        // No separator after the server, or an empty server name as in "\\\x", means no root.
        if (server == std::string_view::npos || server == 2) return 0;
        size_t share = p.find('\\', server + 1);
        // An empty share name, as in "\\srv\\", means no root.
        if (share == server + 1) return 0;
        // "\\srv\share\a" gives 12 (through the separator after "share"), and "\\srv\share" alone
        // gives its full length of 11.
        return share == std::string_view::npos ? p.size() : share + 1;
    }
    return 0;
}

}  // namespace

bool IsAbsolutePath(std::string_view path) {
    std::string p = text::ReplaceAll(path, "/", "\\");
    return RootLength(p) > 0;
}

std::string NormalizePath(std::string_view path) {
    std::string p = text::ReplaceAll(path, "/", "\\");
    size_t root = RootLength(p);
    if (root == 0) return {};
    std::string out = p.substr(0, root);
    // A UNC root that is the whole string lacks a trailing separator; one is added so components
    // join after it.
    if (out.back() != '\\') out += '\\';
    std::vector<std::string> parts;
    size_t start = root;
    // Uses <= so the text after the last separator is also taken; start then passes the end.
    while (start <= p.size()) {
        size_t end = p.find('\\', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        // ".." at the top has nothing to remove and is dropped, so "C:\..\a" becomes "C:\a".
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
    // Two non-absolute paths both normalise to empty; this check keeps them from counting as the
    // same path.
    return !na.empty() && text::EqualsNoCase(na, nb);
}

bool IsInsideFolder(std::string_view path, std::string_view folder) {
    std::string p = NormalizePath(path), f = NormalizePath(folder);
    if (p.empty() || f.empty()) return false;
    // Without the separator, "C:\ab" would count as inside "C:\a". The size check excludes the
    // folder itself.
    if (f.back() != '\\') f += '\\';
    return p.size() > f.size() && text::StartsWithNoCase(p, f);
}

size_t PathDepth(std::string_view path) {
    std::string p = NormalizePath(path);
    size_t root = RootLength(p);
    // A path that is only its root has depth 0. "\\srv\share\a\b" has root 12 and one separator
    // after it, so its depth is 2.
    if (p.empty() || root >= p.size()) return 0;
    size_t depth = 1;
    for (size_t i = root; i < p.size(); ++i)
        if (p[i] == '\\') ++depth;
    return depth;
}

bool IsProtectedFolder(std::string_view folder, const std::vector<std::string>& systemFolders) {
    std::string f = NormalizePath(folder);
    // This catches empty (non-absolute) results and drive roots such as "C:\", which is 3
    // characters.
    if (f.size() < 4) return true;
    for (const std::string& s : systemFolders)
        if (!s.empty() && SamePath(f, s)) return true;
    return false;
}

}  // namespace uninstall
