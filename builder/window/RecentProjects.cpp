/*
 * Keeps the recent project paths in a vector, newest first. Read loads them through callbacks, Add
 * updates the order, and MenuCaption and PathOfCaption convert between a path and its submenu
 * caption.
 */
#include "builder/window/RecentProjects.h"

#include <algorithm>

#include "shared/text/Text.h"

namespace window {

RecentProjects RecentProjects::Read(const std::function<std::optional<std::string>(std::string_view)>& stored,
                                    const std::function<bool(const std::string&)>& exists) {
    RecentProjects recent;
    // Missing, empty and vanished entries are skipped, so later ones move up. For example, if "1"
    // is gone, the path stored as "2" becomes the first entry.
    for (size_t i = 1; i <= kMaxRecentProjects; ++i) {
        std::optional<std::string> path = stored(std::to_string(i));
        if (path && !path->empty() && exists(*path)) recent.paths_.push_back(*path);
    }
    return recent;
}

void RecentProjects::Add(const std::string& path) {
    auto same = std::find_if(paths_.begin(), paths_.end(),
                             [&](const std::string& entry) { return text::EqualsNoCase(entry, path); });
    // Removing the equal entry before inserting prevents duplicates. Adding "C:\A.prj" while
    // "c:\a.prj" is third moves it to the top with the new spelling.
    if (same != paths_.end()) paths_.erase(same);
    paths_.insert(paths_.begin(), path);
    // Each insert adds exactly one path, so dropping one from the end keeps the list at nine.
    if (paths_.size() > kMaxRecentProjects) paths_.pop_back();
}

std::string RecentProjects::MenuCaption(size_t index, const std::string& path) {
    return std::to_string(index + 1) + " " + path;
}

std::string RecentProjects::PathOfCaption(std::string_view caption) {
    const size_t blank = caption.find(' ');
    // Cutting at the first blank keeps any blanks inside the path, so "2 C:\My Files\a.prj" gives
    // "C:\My Files\a.prj".
    return blank == std::string_view::npos ? std::string() : std::string(caption.substr(blank + 1));
}

}  // namespace window
