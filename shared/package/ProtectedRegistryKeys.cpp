#include "shared/package/ProtectedRegistryKeys.h"

#include <array>
#include <vector>

#include "shared/text/Text.h"

namespace logformat {
namespace {

// The key path's names; empty names (doubled or trailing backslashes) do not count as levels.
std::vector<std::string_view> Levels(std::string_view path) {
    std::vector<std::string_view> levels;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) levels.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return levels;
}

constexpr std::array<std::array<std::string_view, 3>, 4> kContainers = {{
    {"Software", "Classes", ""},
    {"Software", "Wow6432Node", ""},
    {"Software", "Classes", "Wow6432Node"},
    {"Software", "Wow6432Node", "Classes"},
}};

bool IsContainer(const std::vector<std::string_view>& levels, size_t from) {
    for (const auto& container : kContainers) {
        size_t count = container[2].empty() ? 2 : 3;
        if (levels.size() - from != count) continue;
        bool same = true;
        for (size_t i = 0; i < count && same; ++i) same = text::EqualsNoCase(levels[from + i], container[i]);
        if (same) return true;
    }
    return false;
}

}  // namespace

bool IsProtectedRegistryKey(reg::Root root, std::string_view keyPath) {
    std::vector<std::string_view> levels = Levels(keyPath);
    // Under HKEY_USERS the first level is a user's hive: what lies below it is that user's root.
    size_t from = root == reg::Root::Users ? 1 : 0;
    if (levels.size() <= from + 1) return true;
    return IsContainer(levels, from);
}

}  // namespace logformat
