/*
 * Turns window settings, read by name through a callback, into a WindowGeometry, and turns a
 * geometry back into a list of name-value pairs for writing. Reading follows a fixed order and
 * stops at the first missing or unreadable value, so every later value stays empty; writing emits
 * only the values that are present.
 */
#include "builder/window/WindowSettings.h"

#include <charconv>

namespace window {

namespace {

std::optional<int> ParseInt(const std::optional<std::string>& value) {
    // Absent or empty text, a leading '+' or space, trailing characters as in "12px", or a number
    // outside int range all give nullopt, while a leading '-' is accepted.
    if (!value || value->empty()) return std::nullopt;
    int result = 0;
    const char* end = value->data() + value->size();
    auto [stop, error] = std::from_chars(value->data(), end, result);
    if (error != std::errc() || stop != end) return std::nullopt;
    return result;
}

}  // namespace

const std::vector<std::string>& ColumnWidthNames() {
    static const std::vector<std::string> names = [] {
        // The lists give 54 names in all, from "PrerequisitesCol0" to "PrerequisitesCol5", then
        // "ShortcutsCol0" to "ShortcutsCol9", and so on; they are built once, on the first call.
        const std::pair<const char*, int> lists[] = {{"Prerequisites", 6}, {"Shortcuts", 10},  {"Registry", 7},
                                                     {"INI", 6},           {"Variables", 6},   {"Commands", 6},
                                                     {"Extensions", 5},    {"Environment", 5}, {"Others", 3}};
        std::vector<std::string> all;
        for (const auto& [list, count] : lists) {
            for (int i = 0; i < count; ++i) all.push_back(std::string(list) + "Col" + std::to_string(i));
        }
        return all;
    }();
    return names;
}

WindowGeometry ReadWindowGeometry(const std::function<std::optional<std::string>(std::string_view)>& stored,
                                  int screenWidth, int screenHeight) {
    WindowGeometry geometry;
    std::optional<int>* numbers[] = {&geometry.width, &geometry.height, &geometry.left, &geometry.top};
    const char* names[] = {"Main_Width", "Main_Height", "Main_Left", "Main_Top"};
    for (int i = 0; i < 4; ++i) {
        *numbers[i] = ParseInt(stored(names[i]));
        // For example, with Main_Height missing, width is set while height, left, top, maximized
        // and everything after it stay empty.
        if (!*numbers[i]) return geometry;
    }
    // For example, a screenWidth of 1920 allows a left edge from 0 to 1870, so 1900 or -5 becomes
    // 100.
    if (*geometry.left < 0 || *geometry.left > screenWidth - 50) geometry.left = 100;
    if (*geometry.top < 0 || *geometry.top > screenHeight - 50) geometry.top = 100;
    std::optional<int> maximized = ParseInt(stored("Main_Maximized"));
    if (!maximized) return geometry;
    geometry.maximized = *maximized != 0;
    geometry.treeWidth = ParseInt(stored("TreeView_Width"));
    if (!geometry.treeWidth) return geometry;
    for (const std::string& name : ColumnWidthNames()) {
        std::optional<std::string> value = stored(name);
        // When ShortcutsCol9 is absent, ShortcutsCol8 is followed by RegistryCol0; a ShortcutsCol9
        // that is present but unreadable still ends the list.
        if (!value && name == "ShortcutsCol9") continue;
        std::optional<int> width = ParseInt(value);
        if (!width) break;
        geometry.columnWidths.emplace_back(name, *width);
    }
    return geometry;
}

std::vector<std::pair<std::string, int>> GeometryValues(const WindowGeometry& geometry) {
    std::vector<std::pair<std::string, int>> values;
    const bool maximized = geometry.maximized.value_or(false);
    values.emplace_back("Main_Maximized", maximized ? 1 : 0);
    // A maximized window writes no position or size, so the settings keep the last normal geometry
    // already stored.
    if (!maximized && geometry.width && geometry.height && geometry.left && geometry.top) {
        values.emplace_back("Main_Width", *geometry.width);
        values.emplace_back("Main_Height", *geometry.height);
        values.emplace_back("Main_Left", *geometry.left);
        values.emplace_back("Main_Top", *geometry.top);
    }
    if (geometry.treeWidth) values.emplace_back("TreeView_Width", *geometry.treeWidth);
    values.insert(values.end(), geometry.columnWidths.begin(), geometry.columnWidths.end());
    return values;
}

}  // namespace window
