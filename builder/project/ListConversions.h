// The list sections of the project file and the [Files] section: how records are read back, with
// the field-count rule of each list and the conversions of files written by older builder versions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/project/ListSchemas.h"
#include "builder/project/Project.h"

namespace ini {
class IniDocument;
}

namespace project {

// Brings one record of a list to the current form; false drops it (wrong field count).
using RecordConversion = bool (*)(Record& record, std::string_view formatVersion);

struct ListSection {
    const ListSchema& schema;
    RecordConversion convert;
    std::string_view alsoAccepted;  // older field counts the conversion completes ("4 or 5")

    std::string_view Name() const { return schema.section; }
    std::vector<Record> Project::*Records() const { return schema.records; }
    // The field counts the list accepts, for messages: "7 (6 also accepted)".
    std::string FieldCounts() const;
};

// The list sections in file order: [Prerequisites] ... [Others].
const std::vector<ListSection>& ListSections();

// Reads the keys "0" to n-1 of section, n being the number of keys present, each split at "*?" and
// converted; records that fail their rule are skipped.
std::vector<Record> ReadRecords(const ini::IniDocument& doc, std::string_view section, RecordConversion convert,
                                std::string_view formatVersion);

// The added files list of [Files], with the conversions of the older formats.
std::vector<AddedFile> ReadAddedFiles(const ini::IniDocument& doc, std::string_view formatVersion);

// Splits a value the way list records are split, at sep: an empty last field is lost.
std::vector<std::string> SplitFields(std::string_view value, std::string_view sep);

}  // namespace project
