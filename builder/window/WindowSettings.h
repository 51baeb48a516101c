// The main window's remembered geometry: read at start-up from the builder settings in their fixed
// order, stopping at the first value that is missing or unreadable (the rest keep their designed
// sizes), and the list of values written back when the window closes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace window {

// The column-width values of the list views, in the order they are read and written.
const std::vector<std::string>& ColumnWidthNames();

struct WindowGeometry {
    std::optional<int> width, height, left, top;
    std::optional<bool> maximized;
    std::optional<int> treeWidth;
    std::vector<std::pair<std::string, int>> columnWidths;  // in ColumnWidthNames() order
};

// Reads the geometry through stored (a value by name, as text). A left edge below 0 or beyond
// screenWidth - 50 becomes 100, a top edge below 0 or beyond screenHeight - 50 likewise.
// "ShortcutsCol9" is skipped when absent instead of ending the reading.
WindowGeometry ReadWindowGeometry(const std::function<std::optional<std::string>(std::string_view name)>& stored,
                                  int screenWidth, int screenHeight);

// The values a close writes, in order: "Main_Maximized", then (not maximized) the four geometry
// values, "TreeView_Width" and the column widths given.
std::vector<std::pair<std::string, int>> GeometryValues(const WindowGeometry& geometry);

}  // namespace window
