// An additional prerequisite without a window: the condition types and their value rule, the
// upgrade of old condition names, the conditions text both ways, a row into the editor and back,
// the editor's OK check and the "ASP.NET Core 5" preset.
#include "builder/project/PrerequisiteRules.h"

#include <gtest/gtest.h>

namespace project {
namespace {

// The types are numbered 1 to 18 in the order the engine evaluates them.
TEST(PrerequisiteRules, ConditionTypesAreNumberedInOrder) {
    const auto& texts = ConditionTypeTexts();
    EXPECT_EQ(texts.front(), "1. File exists");
    EXPECT_EQ(texts[4], "5. File Version greater or equal");
    EXPECT_EQ(texts[9], "10. Variable doesn't content");
    EXPECT_EQ(texts[10], "11. Registry Key exists");
    EXPECT_EQ(texts.back(), "18. Registry Value less or equal");
    for (int i = 0; i < kConditionTypeCount; ++i) EXPECT_EQ(ConditionTypePosition(texts[i]), i);
    EXPECT_EQ(ConditionTypePosition("File exists"), -1);
    EXPECT_EQ(ConditionTypePosition(""), -1);
}

// Only the comparisons take a value: types 5 to 10 and 15 to 18.
TEST(PrerequisiteRules, ValueOnlyForComparisons) {
    const std::string expected = "....vvvvvv....vvvv";  // one character per type, 1 first
    for (int i = 0; i < kConditionTypeCount; ++i) {
        EXPECT_EQ(ConditionHasValue(i), expected[i] == 'v') << "type " << i + 1;
    }
    EXPECT_FALSE(ConditionHasValue(-1));
    EXPECT_FALSE(ConditionHasValue(kConditionTypeCount));
}

// A name without a number gets it (exact match only); numbered and unknown texts as the rule says.
TEST(PrerequisiteRules, UpgradeConditionName) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Registry Key exists", "11. Registry Key exists"},
        {"File exists", "1. File exists"},
        {"Variable doesn't content", "10. Variable doesn't content"},
        {"Registry Value less or equal", "18. Registry Value less or equal"},
        {"5. File Version greater or equal", "5. File Version greater or equal"},
        {"anything.with a dot", "anything.with a dot"},
        {"registry key exists", "1. File exists"},
        {"Registry Key exists ", "1. File exists"},
        {"", "1. File exists"},
    };
    for (const auto& c : cases) EXPECT_EQ(UpgradeConditionName(c.name), c.expected) << c.name;
}

// Every condition ends with "|;"; the value is everything after the second "|".
TEST(PrerequisiteRules, ConditionsTextBothWays) {
    using C = PrerequisiteCondition;
    const struct {
        const char* text;
        std::vector<C> conditions;
        const char* formatted;  // when it differs from text
    } cases[] = {
        {"", {}, nullptr},
        {"1. File exists|<WinDir>\\notepad.exe||;", {{"1. File exists", "<WinDir>\\notepad.exe", ""}}, nullptr},
        {"7. Variable greater or equal|<Version>|1.2|;11. Registry Key exists|HKLM\\Software\\X||;",
         {{"7. Variable greater or equal", "<Version>", "1.2"}, {"11. Registry Key exists", "HKLM\\Software\\X", ""}},
         nullptr},
        {"9. Variable contents|a|b|c|;", {{"9. Variable contents", "a", "b|c"}}, nullptr},
        {"3. Folder exists|d||", {{"3. Folder exists", "d", "|"}}, "3. Folder exists|d|||;"},
        {"2. File doesn't exist|f", {{"2. File doesn't exist", "f", ""}}, "2. File doesn't exist|f||;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseConditions(c.text), c.conditions) << c.text;
        EXPECT_EQ(FormatConditions(c.conditions), c.formatted ? c.formatted : c.text) << c.text;
    }
}

// A row fills the editor and the editor gives the same row back; skip is on only for "Yes".
TEST(PrerequisiteRules, RowIntoTheEditorAndBack) {
    const Record row = {"Tool",   "C:\\Setup\\tool.exe /q",
                        "64-bit", std::string(kAnyCondition),
                        "Yes",    "1. File exists|a||;13. Registry Value exists|HKCU\\S\\V||;"};
    const PrerequisiteEdit edit = EditFromRecord(row);
    EXPECT_EQ(edit.name, "Tool");
    EXPECT_EQ(edit.platform, "64-bit");
    EXPECT_TRUE(edit.skip);
    ASSERT_EQ(edit.conditions.size(), 2u);
    EXPECT_EQ(edit.conditions[1].object, "HKCU\\S\\V");
    EXPECT_EQ(RecordFromEdit(edit), row);

    for (const char* skip : {"No", "yes", "Y", ""}) {
        Record other = row;
        other[kPrereqSkip] = skip;
        EXPECT_FALSE(EditFromRecord(other).skip) << skip;
        EXPECT_EQ(RecordFromEdit(EditFromRecord(other))[kPrereqSkip], "No") << skip;
    }
    EXPECT_EQ(EditFromRecord({"OnlyName"}).name, "OnlyName");
    EXPECT_TRUE(EditFromRecord({"OnlyName"}).conditions.empty());
}

// OK trims the texts and objects, then refuses an empty name before an empty condition list.
TEST(PrerequisiteRules, OkCheck) {
    const PrerequisiteCondition condition{"1. File exists", "  f.txt ", ""};
    const struct {
        const char* name;
        bool withCondition;
        PrerequisiteProblem problem;
    } cases[] = {
        {" Tool ", true, PrerequisiteProblem::None},
        {"   ", true, PrerequisiteProblem::EmptyName},
        {"", false, PrerequisiteProblem::EmptyName},
        {"Tool", false, PrerequisiteProblem::NoConditions},
    };
    for (const auto& c : cases) {
        PrerequisiteEdit edit;
        edit.name = c.name;
        edit.command = "\t cmd.exe ";
        if (c.withCondition) edit.conditions = {condition};
        EXPECT_EQ(CheckPrerequisite(edit), c.problem) << c.name;
        EXPECT_EQ(edit.command, "cmd.exe");
        if (c.withCondition) EXPECT_EQ(edit.conditions[0].object, "f.txt");
    }
}

// The preset replaces the conditions and settings but leaves the name and skip box alone.
TEST(PrerequisiteRules, AspNetCore5Preset) {
    PrerequisiteEdit edit;
    edit.name = "ASP.NET Core 5";
    edit.platform = "32-bit";
    edit.skip = true;
    edit.conditions = {{"1. File exists", "x", ""}, {"2. File doesn't exist", "y", ""}, {"3. Folder exists", "z", ""}};
    ApplyAspNetCore5Preset(edit);
    EXPECT_EQ(edit.name, "ASP.NET Core 5");
    EXPECT_TRUE(edit.skip);
    EXPECT_EQ(edit.platform, "Any");
    EXPECT_EQ(edit.match, kAnyCondition);
    EXPECT_EQ(edit.command.rfind("https://", 0), 0u);
    EXPECT_EQ(FormatConditions(edit.conditions),
              "11. Registry Key exists|HKLM\\SOFTWARE\\Microsoft\\ASP.NET Core\\Shared Framework\\v5.0||;"
              "11. Registry Key exists|HKLM\\SOFTWARE\\Microsoft\\ASP.NET Core\\Shared Framework\\v6.0||;");
}

}  // namespace
}  // namespace project
