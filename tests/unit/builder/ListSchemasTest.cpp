// The list schemas: every list's records survive the project file, the vocabularies are the
// designed ones, and filling from a stored row follows the yes/no and choice rules.
#include <gtest/gtest.h>

#include "builder/project/ListSchemas.h"
#include "builder/project/ProjectFile.h"
#include "shared/ini/IniDocument.h"

namespace project {
namespace {

// A record with a value of its kind in every column: a text, "Yes" or "No", a choice's last entry,
// a number inside its range, and an empty text where the list allows one.
Record SampleRecord(const ListSchema& list, int variant) {
    // Each column gets a value of its kind, and `variant` 0, 1 and 2 make three records that
    // differ from one another.
    Record record;
    for (size_t c = 0; c < list.FieldCount(); ++c) {
        const ListColumn& column = list.columns[c];
        switch (column.kind) {
            // Odd variants store "Yes" and even ones "No".
            case FieldKind::kYesNo: record.push_back(variant % 2 ? "Yes" : "No"); break;
            case FieldKind::kChoice:
                // The entry cycles with the variant. For example, a two-entry column such as
                // STRING/DWORD gives DWORD for variant 1 and STRING again for variant 2.
                record.push_back(std::string(column.entries[variant % column.entries.size()]));
                break;
            // Counting down from the maximum stays inside the range for wide enough columns. The
            // icon index, 0 to 100, gives 100, 99 and 98.
            case FieldKind::kNumber: record.push_back(std::to_string(column.maximum - variant)); break;
            // Variant 0 uses a listed entry. The others use text outside the list, which an
            // editable choice must keep as typed.
            case FieldKind::kEditableChoice: record.push_back(variant ? "<InstallDir>\\free text" : "<Desktop>"); break;
            case FieldKind::kText:
                // A middle field may be empty; the last one would be lost by the record format.
                record.push_back(variant == 1 && c + 1 < list.FieldCount() ? "" : "t" + std::to_string(c) + " a\\b");
                break;
        }
    }
    return record;
}

// Every list gets three records, the project is serialized and parsed back, and each list must
// load unchanged.
TEST(ListSchemas, EveryListsRecordsRoundTripThroughTheProjectFile) {
    BuilderContext context;
    context.unattended = true;
    Project project;
    for (const ListSchema* list : ListSchemas()) {
        // Each schema holds a pointer to the Project member that stores its rows, so one loop
        // fills every list.
        project.*list->records = {SampleRecord(*list, 0), SampleRecord(*list, 1), SampleRecord(*list, 2)};
    }
    const std::string bytes = ProjectDocument(project, context).Serialize();
    Project loaded;
    SilentFeedback feedback;
    // ASSERT stops the test on a failed load, since the comparisons below would then be
    // meaningless.
    ASSERT_TRUE(LoadProjectDocument(loaded, ini::IniDocument::Parse(bytes), project.path, context, feedback));
    for (const ListSchema* list : ListSchemas()) {
        EXPECT_EQ(loaded.*list->records, project.*list->records) << list->section;
    }
}

TEST(ListSchemas, ColumnsAndVocabulariesAreTheDesignedOnes) {
    // The captions' English texts are collected in column order, so a reordered column fails the
    // test.
    auto captions = [](const ListSchema& list) {
        std::vector<std::string> names;
        for (const ListColumn& column : list.columns) names.emplace_back(column.caption.english);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(captions(ShortcutsList()),
              (Names{"Location", "Shortcut Name", "Target File", "Description", "Parameters", "Working Directory",
                     "Icon File", "Icon Index", "Show", "Run as admin"}));
    EXPECT_EQ(captions(RegistryList()),
              (Names{"Registry Key", "Registry Value", "Type", "Data", "Overwrite", "Uninstall", "Bitness"}));
    EXPECT_EQ(captions(IniList()), (Names{"INI File", "Section", "Key", "Value", "Overwrite", "Uninstall", "Skip"}));
    EXPECT_EQ(captions(VariablesList()),
              (Names{"Variable", "Registry Key", "Registry Value", "Value Type", "Default Data", "Bitness"}));
    EXPECT_EQ(captions(CommandsList()),
              (Names{"File", "Parameters", "Show", "Timing", "Wait", "Condition", "Run as admin"}));
    EXPECT_EQ(captions(ExtensionsList()),
              (Names{"Extension", "Associated File", "Description", "Icon File", "Icon Index"}));
    EXPECT_EQ(captions(EnvironmentsList()),
              (Names{"Variable Name", "Value", "If Exists", "Rollback on uninstall", "Level"}));
    EXPECT_EQ(captions(OthersList()), (Names{"Type", "File", "Unregister"}));

    using Entries = std::vector<std::string_view>;
    // Each entry names a list, a column index and that column's expected entries, compared in
    // order.
    const struct {
        const ListSchema& list;
        size_t column;
        Entries entries;
    } vocabularies[] = {
        {ShortcutsList(), 0, {"<Desktop>", "<ProgramsMenu>", "<ProgramGroup>"}},
        {ShortcutsList(), 8, {"Normal", "Maximized", "Minimized"}},
        {RegistryList(), 2, {"REG_SZ", "REG_EXPAND_SZ", "REG_DWORD", "REG_BINARY"}},
        {RegistryList(), 6, {"Default", "32-bit", "64-bit"}},
        {VariablesList(), 3, {"STRING", "DWORD"}},
        {VariablesList(), 5, {"Default", "32-bit", "64-bit"}},
        {CommandsList(), 0, {"<SystemDir>\\cmd.exe", "<WindowsDir>\\sysnative\\cmd.exe"}},
        {CommandsList(), 2, {"Normal", "Maximized", "Minimized", "Hide"}},
        {CommandsList(),
         3,
         {"Before Installation", "At User Information dialog", "At Folder Select dialog", "After Installation",
          "Start Uninstallation", "Before Uninstallation", "After Uninstallation"}},
        {CommandsList(), 5, {"Any", "32-bit", "64-bit"}},
        {EnvironmentsList(), 2, {"Overwrite", "Skip", "Append", "Prepend", "Remove"}},
        {EnvironmentsList(), 4, {"Default", "User", "System"}},
        {OthersList(), 0, {"DLL/ActiveX", ".NET Assembly", "Type Library", "Font", "ScreenSaver"}},
    };
    for (const auto& v : vocabularies) {
        EXPECT_EQ(v.list.columns[v.column].entries, v.entries) << v.list.section << " column " << v.column;
    }
    EXPECT_EQ(ShortcutsList().columns[0].kind, FieldKind::kEditableChoice);
    EXPECT_EQ(CommandsList().columns[0].kind, FieldKind::kEditableChoice);
    for (const ListSchema* list : {&ShortcutsList(), &ExtensionsList()}) {
        // The icon index sits at column 7 in shortcuts and column 4 in extensions. Both are
        // numbers limited to 0 to 100.
        const ListColumn& iconIndex = list->columns[list == &ShortcutsList() ? 7 : 4];
        EXPECT_EQ(iconIndex.kind, FieldKind::kNumber);
        EXPECT_EQ(iconIndex.minimum, 0);
        EXPECT_EQ(iconIndex.maximum, 100);
    }
}

TEST(ListSchemas, StoredTextsChooseByTheFillRules) {
    // Yes only for exactly "Yes".
    for (const auto& [stored, yes] : std::vector<std::pair<std::string, bool>>{
             {"Yes", true}, {"yes", false}, {"YES", false}, {"No", false}, {"", false}, {"Yes ", false}}) {
        // Only the exact text "Yes" counts as yes. Other case spellings and a trailing space count
        // as no.
        EXPECT_EQ(IsYes(stored), yes) << stored;
    }
    // A choice matches without regard to the case of a-z; an unknown text keeps the previous one.
    const std::vector<std::string_view> show = {"Normal", "Maximized", "Minimized", "Hide"};
    const struct {
        std::string_view stored;
        int previous;
        int chosen;
    } choices[] = {
        {"Maximized", 0, 1}, {"MINIMIZED", 0, 2}, {"hide", 1, 3}, {"Maximize", 2, 2}, {"", 3, 3}, {"Normal ", 1, 1},
    };
    for (const auto& c : choices) EXPECT_EQ(ChoiceFromText(show, c.stored, c.previous), c.chosen) << c.stored;
    // Letters beyond a-z are compared exactly.
    EXPECT_EQ(ChoiceFromText({"Größe"}, "GRÖSSE", 7), 7);
    EXPECT_EQ(ChoiceFromText({"Éa"}, "éA", 7), 7);
}

}  // namespace
}  // namespace project
