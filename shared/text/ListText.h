// Texts that hold a list of entries separated by ";", such as the environment variable "PATH". An
// entry is compared as a whole and without regard to case: "C:\App" stands in "x;c:\app;y" but
// not in "x;C:\App2". An entry may itself hold ";" (it then stands for consecutive entries).
#pragma once

#include <string>
#include <string_view>

namespace text {

bool ListHasEntry(std::string_view list, std::string_view entry);
// Whether the list begins with the entry.
bool ListStartsWithEntry(std::string_view list, std::string_view entry);
// The list without the first occurrence of the entry and its separator; unchanged when the entry
// does not stand in it (or is empty).
std::string ListWithoutEntry(std::string_view list, std::string_view entry);

}  // namespace text
