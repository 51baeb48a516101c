// A review of a project file for what loading passes over without a word: sections and keys the
// builder does not know (with the nearest known name), keys written twice (only the first is read),
// list records that fail their field count, list keys whose numbering leaves gaps (records after a
// gap are never read), a TotalFiles that disagrees with [Files], and [Files] records with too few
// fields. Every finding names the line of the file it is about. Unattended builds print them as
// warnings; "--strict" turns them into errors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ini {
class IniDocument;
}

namespace project {

// Where each section header and key of a file stands, by the INI reader's line rules. Lines count
// from 1; 0 means "not in the file".
class ProjectLines {
public:
    // Scans a file's bytes (any encoding the INI reader accepts).
    static ProjectLines Scan(std::string_view bytes);

    struct Item {
        int line = 0;
        std::string section;  // as its header was written
        std::string key;      // empty for a section header
    };
    // Every header and key line in file order.
    const std::vector<Item>& Items() const { return items_; }

    // The first header of a section, the first occurrence of a key (the one the reader uses).
    int SectionLine(std::string_view section) const;
    int KeyLine(std::string_view section, std::string_view key) const;

private:
    std::vector<Item> items_;
};

struct ProjectFinding {
    int line = 0;  // 0: about the file as a whole
    std::string text;
};

// The findings for a project file, in line order: document is the file parsed, lines its scan.
std::vector<ProjectFinding> ReviewProjectFile(const ini::IniDocument& document, const ProjectLines& lines);

// The known name closest to name (without regard to case) when it is close enough to be a typing
// slip (a few letters off), else empty.
std::string NearestName(std::string_view name, const std::vector<std::string_view>& known);

}  // namespace project
