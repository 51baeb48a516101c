// The recent projects list of the main window: at most nine full paths of project files, the most
// recent first, kept in the registry as the values "1" to "9".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

inline constexpr size_t kMaxRecentProjects = 9;

class RecentProjects {
public:
    // The stored entries "1" to "9" in that order; an entry whose file does not exist is dropped.
    static RecentProjects Read(const std::function<std::optional<std::string>(std::string_view name)>& stored,
                               const std::function<bool(const std::string& path)>& exists);

    // Moves path to the top (an equal entry, compared without regard to case, goes), dropping the
    // oldest beyond nine.
    void Add(const std::string& path);
    void Clear() { paths_.clear(); }
    const std::vector<std::string>& Paths() const { return paths_; }

    // The caption of entry index in the submenu: its position from 1, a blank and the path.
    static std::string MenuCaption(size_t index, const std::string& path);
    // The path a submenu caption names: the text after its first blank.
    static std::string PathOfCaption(std::string_view caption);

private:
    std::vector<std::string> paths_;
};

}  // namespace window
