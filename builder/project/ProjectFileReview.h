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

struct ProjectFinding {
    int line = 0;  // 0: about the file as a whole
    std::string text;
};

// The findings for a parsed project file, in line order.
std::vector<ProjectFinding> ReviewProjectFile(const ini::IniDocument& document);

// The line of a key in a parsed file (its first occurrence, the one that is read); 0 when absent.
int KeyLine(const ini::IniDocument& document, std::string_view section, std::string_view key);

// The known name closest to name (without regard to case) when it is close enough to be a typing
// slip (a few letters off), else empty.
std::string NearestName(std::string_view name, const std::vector<std::string_view>& known);

}  // namespace project
