// The column schema of every list section of the project: for each list its project file section,
// its member of the project model and its columns in field order, each with the builder text of
// its caption (designed English text included), the kind of value it holds and, for a choice, its
// vocabulary. The project file, the build's configuration writer, the builder's list tabs and
// their item editors read the meaning of a record's fields from here.
//
// A record (Project.h) holds one text per column. Yes/no columns hold exactly "Yes" or "No"; a
// choice column one of its entries; an editable choice an entry or free text; a number column a
// whole number in its range, as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/project/BuilderText.h"
#include "builder/project/Project.h"

namespace project {

enum class FieldKind { kText, kYesNo, kChoice, kEditableChoice, kNumber };

struct ListColumn {
    TextKey caption;
    FieldKind kind = FieldKind::kText;
    std::vector<std::string_view> entries;  // a choice's vocabulary, in list order
    int minimum = 0;                        // a number's range
    int maximum = 0;
};

struct ListSchema {
    std::string_view section;  // the project file section: "Registry"
    std::vector<Record> Project::*records;
    std::vector<ListColumn> columns;

    size_t FieldCount() const { return columns.size(); }
};

const ListSchema& PrerequisitesList();
const ListSchema& ComponentsList();
const ListSchema& ShortcutsList();
const ListSchema& RegistryList();
const ListSchema& IniList();
const ListSchema& VariablesList();
const ListSchema& CommandsList();
const ListSchema& ExtensionsList();
const ListSchema& EnvironmentsList();
const ListSchema& OthersList();

// Every list in project file order: [Prerequisites] ... [Others].
const std::vector<const ListSchema*>& ListSchemas();

// Shared vocabularies.
inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";
inline std::string YesNo(bool yes) { return std::string(yes ? kYes : kNo); }

// Filling an editor from a row: a yes/no field is yes only for exactly "Yes" (case counts).
inline bool IsYes(std::string_view field) { return field == kYes; }
// A choice: the first entry equal to the stored text without regard to the case of a-z; a text that
// equals no entry keeps the previous position.
int ChoiceFromText(const std::vector<std::string_view>& entries, std::string_view stored, int previous);

}  // namespace project
