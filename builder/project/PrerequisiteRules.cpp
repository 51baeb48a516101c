/*
 * Converts the [Prerequisites] list records to and from the editor's form and keeps the editor's
 * rules. EditFromRecord and RecordFromEdit are matching paths through ParseConditions and
 * FormatConditions. CheckPrerequisite trims the edit in place, so the trimmed texts are what
 * RecordFromEdit then writes. ConditionTypeTexts numbers the eighteen base names once.
 * ConditionTypePosition, UpgradeConditionName and the ASP.NET preset all work from those numbered
 * texts.
 */
#include "builder/project/PrerequisiteRules.h"

#include "shared/text/Text.h"

namespace project {

namespace {

// The index fixes each type's number: entry i becomes "i+1. name", so index 10 is "11. Registry
// Key exists". UpgradeConditionName compares stored names to these texts exactly, so changing a
// spelling stops older names from upgrading.
constexpr std::array<std::string_view, kConditionTypeCount> kConditionNames = {
    "File exists",
    "File doesn't exist",
    "Folder exists",
    "Folder doesn't exist",
    "File Version greater or equal",
    "File Version less or equal",
    "Variable greater or equal",
    "Variable less or equal",
    "Variable contents",
    "Variable doesn't content",
    "Registry Key exists",
    "Registry Key doesn't exist",
    "Registry Value exists",
    "Registry Value doesn't exist",
    "Registry Value contents",
    "Registry Value doesn't content",
    "Registry Value greater or equal",
    "Registry Value less or equal",
};

constexpr std::string_view kConditionEnd = "|;";

// Splits only at the first two '|'. "5. File Version greater or equal|<App>\a.exe|2.0" gives type,
// object "<App>\a.exe" and value "2.0". A part without '|' is all type. With one '|', the
// oversized count is clamped by substr, so "a|b" gives object "b" and an empty value.
PrerequisiteCondition ParseCondition(std::string_view part) {
    PrerequisiteCondition condition;
    const size_t first = part.find('|');
    condition.type = std::string(part.substr(0, first));
    if (first == std::string_view::npos) return condition;
    const size_t second = part.find('|', first + 1);
    condition.object = std::string(part.substr(first + 1, second - first - 1));
    if (second != std::string_view::npos) condition.value = std::string(part.substr(second + 1));
    return condition;
}

// A field index at or past the record's end reads as empty instead of indexing out of range.
std::string FieldOr(const Record& record, int field) {
    return field < static_cast<int>(record.size()) ? record[field] : std::string();
}

}  // namespace

const std::vector<std::string>& FixedPrerequisiteVersions(FixedPrerequisiteKind kind) {
    // Lists are in FixedPrerequisiteKind order. kind is used as an index without a check, so it
    // must be below kFixedPrerequisiteCount.
    static const std::array<std::vector<std::string>, kFixedPrerequisiteCount> kVersions = {{
        {"1.0",      "1.1",   "2.0",   "3.0",    "3.5",   "3.5 SP1 Client", "3.5 SP1", "4.0 Client",
         "4.0 Full", "4.5",   "4.5.1", "4.5.2",  "4.6",   "4.6.1",          "4.6.2",   "4.7",
         "4.7.1",    "4.7.2", "4.8",   ".NET 5", ".NET 6"},
        {"5.0", "6.0", "7.0", "8.0", "9.0", "X (10.0)", "XI (11.0)", "DC 2015", "DC 2018", "DC 2019", "DC 2020",
         "DC 2021"},
        {"8", "9", "10", "11", "12", "13", "14", "15", "16"},
        {"3.5", "3.5 SP1", "3.5 SP2", "4.0"},
        {"2005", "2005 SP1", "2005 SP2", "2005 SP3", "2005 SP4", "2008", "2008 SP1", "2008 SP2", "2008 SP3", "2008 R2",
         "2008 R2 SP1", "2008 R2 SP2", "2012", "2012 SP1", "2014", "2016", "2017", "2019"},
        {"2010", "2012", "2013", "2015", "2017", "2019", "2022"},
    }};
    return kVersions[kind];
}

const std::array<std::string, kConditionTypeCount>& ConditionTypeTexts() {
    // The function-local static builds the texts once, on the first call; the returned reference
    // stays valid for the program's life.
    static const std::array<std::string, kConditionTypeCount> kTexts = [] {
        std::array<std::string, kConditionTypeCount> texts;
        for (int i = 0; i < kConditionTypeCount; ++i) {
            texts[i] = std::to_string(i + 1) + ". " + std::string(kConditionNames[i]);
        }
        return texts;
    }();
    return kTexts;
}

int ConditionTypePosition(std::string_view typeText) {
    const auto& texts = ConditionTypeTexts();
    for (int i = 0; i < kConditionTypeCount; ++i) {
        // The comparison is exact and case-sensitive, so "1. file exists" gives -1.
        if (texts[i] == typeText) return i;
    }
    return -1;
}

bool ConditionHasValue(int position) { return (position >= 4 && position <= 9) || (position >= 14 && position <= 17); }

std::string UpgradeConditionName(const std::string& name) {
    if (name.find('.') != std::string::npos) return name;
    for (int i = 0; i < kConditionTypeCount; ++i) {
        if (name == kConditionNames[i]) return ConditionTypeTexts()[i];
    }
    return ConditionTypeTexts()[0];
}

std::vector<PrerequisiteCondition> ParseConditions(std::string_view text) {
    std::vector<PrerequisiteCondition> conditions;
    // Each round takes the text up to the next "|;" and drops it with the separator. "1. File
    // exists|C:\a||;" gives the part "1. File exists|C:\a|", which has an empty value. A trailing
    // "|;" empties the text and ends the loop without adding an empty condition. An empty input
    // gives no conditions.
    while (!text.empty()) {
        const size_t end = text.find(kConditionEnd);
        conditions.push_back(ParseCondition(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + kConditionEnd.size());
    }
    return conditions;
}

std::string FormatConditions(const std::vector<PrerequisiteCondition>& conditions) {
    std::string text;
    for (const PrerequisiteCondition& c : conditions) {
        // An empty value still writes both separators, for example "1. File exists|C:\a||;", which
        // ParseConditions reads back to the same three fields.
        text += c.type + "|" + c.object + "|" + c.value + std::string(kConditionEnd);
    }
    return text;
}

PrerequisiteEdit EditFromRecord(const Record& record) {
    PrerequisiteEdit edit;
    edit.name = FieldOr(record, kPrereqName);
    edit.command = FieldOr(record, kPrereqCommand);
    edit.platform = FieldOr(record, kPrereqPlatform);
    edit.match = FieldOr(record, kPrereqMatch);
    // Only the exact text "Yes" sets skip; "yes", "No" or a missing field all give false.
    edit.skip = FieldOr(record, kPrereqSkip) == "Yes";
    edit.conditions = ParseConditions(FieldOr(record, kPrereqConditions));
    return edit;
}

Record RecordFromEdit(const PrerequisiteEdit& edit) {
    // The order must follow PrerequisiteField, since EditFromRecord reads each field by those
    // indices.
    return {edit.name,
            edit.command,
            edit.platform,
            edit.match,
            edit.skip ? "Yes" : "No",
            FormatConditions(edit.conditions)};
}

// Trimming runs before the checks, so a name of spaces counts as empty. The edit stays trimmed
// even when a problem is returned. With an empty name and no conditions, EmptyName is reported
// because it is checked first. Condition types and values are not trimmed.
PrerequisiteProblem CheckPrerequisite(PrerequisiteEdit& edit) {
    edit.name = text::Trim(edit.name);
    edit.command = text::Trim(edit.command);
    for (PrerequisiteCondition& c : edit.conditions) c.object = text::Trim(c.object);
    if (edit.name.empty()) return PrerequisiteProblem::EmptyName;
    if (edit.conditions.empty()) return PrerequisiteProblem::NoConditions;
    return PrerequisiteProblem::None;
}

void ApplyAspNetCore5Preset(PrerequisiteEdit& edit) {
    edit.command = "https://dotnet.microsoft.com/download/dotnet/5.0";
    // Entry 0 of kPrerequisitePlatforms is "Any". The any-condition match lets either registry key
    // below satisfy the prerequisite.
    edit.platform = std::string(kPrerequisitePlatforms[0]);
    edit.match = std::string(kAnyCondition);
    // Position 10 is "11. Registry Key exists". Neither condition has a value, matching
    // ConditionHasValue(10) being false.
    const std::string keyExists = ConditionTypeTexts()[10];
    edit.conditions = {
        {keyExists, "HKLM\\SOFTWARE\\Microsoft\\ASP.NET Core\\Shared Framework\\v5.0", ""},
        {keyExists, "HKLM\\SOFTWARE\\Microsoft\\ASP.NET Core\\Shared Framework\\v6.0", ""},
    };
}

}  // namespace project
