// The prerequisites of the project without a window: the version choices of the six built-in
// runtimes, and the additional prerequisites' records of the [Prerequisites] list with the rules of
// their editor.
//
//   record:     Name * Command * OS * Condition Match * Skip if failed * Conditions   (6 fields)
//   conditions: type "|" object "|" value "|;"  repeated, e.g.
//               "1. File exists|<WinDir>\notepad.exe||;11. Registry Key exists|HKLM\Software\X||;"
//
// A condition's type is one of eighteen numbered texts ("1. File exists" ... "18. Registry Value
// less or equal"); the engine reads only the number before the full stop.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "builder/project/Project.h"

namespace project {

// The minimum versions a built-in runtime offers, in the order of its choice list (the project
// stores the position). The Setup configuration names Acrobat Reader and Java versions by these
// texts and the others by position.
const std::vector<std::string>& FixedPrerequisiteVersions(FixedPrerequisiteKind kind);

enum PrerequisiteField { kPrereqName, kPrereqCommand, kPrereqPlatform, kPrereqMatch, kPrereqSkip, kPrereqConditions };
inline constexpr int kPrerequisiteFieldCount = 6;

inline constexpr int kConditionTypeCount = 18;
// The numbered type texts, "1. File exists" first.
const std::array<std::string, kConditionTypeCount>& ConditionTypeTexts();
// The position (0-based) of a type text in ConditionTypeTexts, -1 for an unknown text.
int ConditionTypePosition(std::string_view typeText);
// Whether a condition of the type at position has a value: the version, variable-content and
// registry-data comparisons (types 5 to 10 and 15 to 18).
bool ConditionHasValue(int position);

// Projects of older builders wrote the type without its number: a text containing "." stays, one
// of the eighteen names gets its number (exact match), anything else becomes "1. File exists".
std::string UpgradeConditionName(const std::string& name);

inline constexpr std::array<std::string_view, 3> kPrerequisitePlatforms = {"Any", "32-bit", "64-bit"};
inline constexpr std::string_view kAllConditions = "All conditions must succeed";
inline constexpr std::string_view kAnyCondition = "At least one condition must succeed";
inline constexpr std::array<std::string_view, 2> kConditionMatches = {kAllConditions, kAnyCondition};

struct PrerequisiteCondition {
    std::string type;
    std::string object;
    std::string value;
    bool operator==(const PrerequisiteCondition&) const = default;
};

// Splits a conditions text into its conditions (a last part without "|;" counts as one too).
std::vector<PrerequisiteCondition> ParseConditions(std::string_view text);
// Joins conditions into the stored text, each ending with "|;".
std::string FormatConditions(const std::vector<PrerequisiteCondition>& conditions);

// What the editor dialog shows and edits.
struct PrerequisiteEdit {
    std::string name = "CustomApp";
    std::string command = "https://www.example.com/downloads/CustomApp/setup.exe";
    std::string platform = "Any";
    std::string match = std::string(kAllConditions);
    bool skip = false;
    std::vector<PrerequisiteCondition> conditions;
    bool operator==(const PrerequisiteEdit&) const = default;
};

// A row of the list into the editor and back; a record with fewer fields gives empty texts for the
// missing ones. The skip column is "Yes" exactly when skip is set, "No" otherwise.
PrerequisiteEdit EditFromRecord(const Record& record);
Record RecordFromEdit(const PrerequisiteEdit& edit);

// The editor's OK: trims name, command and every condition's object, then names the first problem.
enum class PrerequisiteProblem { None, EmptyName, NoConditions };
PrerequisiteProblem CheckPrerequisite(PrerequisiteEdit& edit);

// The presets of the "Name:" choice, and the settings the "ASP.NET Core 5" preset fills in (the
// name is left to the caller): its download page, any platform, one of two registry keys.
inline constexpr std::array<std::string_view, 2> kPrerequisitePresets = {"CustomApp", "ASP.NET Core 5"};
inline constexpr std::string_view kAspNetCore5Preset = "ASP.NET Core 5";
void ApplyAspNetCore5Preset(PrerequisiteEdit& edit);

}  // namespace project
