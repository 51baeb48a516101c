// The shortcut editor and the Register page's editors: their designed values and resets, what OK
// trims, and the rules they apply to picked files and typed texts.
#include <gtest/gtest.h>

#include "builder/window/RegisterLists.h"

namespace window {
namespace {

TEST(RegisterEditors, StartWithTheDesignedValuesAndAddResetsOnlyItsFields) {
    const struct {
        EditorLayout layout;
        Record initial;
        Record afterAdd;  // Add after every field was changed to "x"
    } editors[] = {
        {ShortcutEditorLayout(),
         {"<Desktop>", "", "", "", "", "", "", "0", "Normal", "No"},
         {"<Desktop>", "", "", "", "", "", "", "0", "Normal", "No"}},
        {AssociationEditorLayout(), {"pdf", "", "<AppName>", "", "0"}, {"x", "", "<AppName>", "", "0"}},
        {EnvironmentEditorLayout(), {"PATH", "<InstallDir>", "Append", "Yes", "Default"}, {"x", "x", "x", "x", "x"}},
        {RegistrationEditorLayout(), {"DLL/ActiveX", "", "Yes"}, {"x", "", "Yes"}},
    };
    for (const auto& e : editors) {
        EXPECT_EQ(InitialValues(e.layout), e.initial) << e.layout.addTitle.english;
        Record values(e.initial.size(), "x");
        ResetForAdd(e.layout, values);
        EXPECT_EQ(values, e.afterAdd) << e.layout.addTitle.english;
        std::vector<int> seen(e.layout.schema.FieldCount());
        for (const EditorField& field : e.layout.fields) ++seen[field.column];
        EXPECT_EQ(seen, std::vector<int>(seen.size(), 1)) << e.layout.addTitle.english << ": every column once";
    }
}

TEST(RegisterEditors, TrimTheirNamedFieldsOnly) {
    const struct {
        EditorLayout layout;
        Record typed;
        Record row;
    } editors[] = {
        {ShortcutEditorLayout(),
         {" <Desktop> ", " App ", " <InstallDir>\\App.exe ", " d ", " /p ", " <InstallDir> ", " i.ico ", "0", "Normal",
          "No"},
         {"<Desktop>", "App", "<InstallDir>\\App.exe", "d", "/p", "<InstallDir>", "i.ico", "0", "Normal", "No"}},
        // The description and the icon file keep their blanks.
        {AssociationEditorLayout(),
         {" pdf ", " <InstallDir>\\v.exe ", " <AppName> ", " v.exe ", "0"},
         {"pdf", "<InstallDir>\\v.exe", " <AppName> ", " v.exe ", "0"}},
        {EnvironmentEditorLayout(),
         {" PATH ", " <InstallDir> ", "Append", "Yes", "Default"},
         {"PATH", "<InstallDir>", "Append", "Yes", "Default"}},
        {RegistrationEditorLayout(), {"Font", " <Fonts>\\a.ttf ", "Yes"}, {"Font", "<Fonts>\\a.ttf", "Yes"}},
    };
    for (const auto& e : editors) EXPECT_EQ(RowFromValues(e.layout, e.typed), e.row) << e.layout.addTitle.english;
}

// A new shortcut clashes with a row when location\name match without regard to case.
TEST(RegisterEditors, NewShortcutMayNotRepeatALocationAndName) {
    const std::vector<Record> rows = {{"<Desktop>", "App", "t"}, {"<ProgramGroup>", "Help", "t"}};
    EXPECT_TRUE(ShortcutExists(rows, "<desktop>", "APP"));
    EXPECT_TRUE(ShortcutExists(rows, "<ProgramGroup>", "Help"));
    EXPECT_FALSE(ShortcutExists(rows, "<ProgramsMenu>", "App"));
    EXPECT_FALSE(ShortcutExists(rows, "<Desktop>", "App2"));
    // The joined text decides: "<Desktop>\A" + "pp" is not "<Desktop>" + "App".
    EXPECT_FALSE(ShortcutExists({{"<Desktop>\\A", "pp"}}, "<Desktop>", "App"));
    EXPECT_TRUE(ShortcutExists({{"<Desktop>\\A", "pp"}}, "<Desktop>\\A", "pp"));
    EXPECT_FALSE(ShortcutExists({}, "<Desktop>", "App"));
}

// The target's "..." names the shortcut after a newly picked file and works in its folder.
TEST(RegisterEditors, PickedTargetGivesNameAndWorkingDirectory) {
    const struct {
        const char* before;
        const char* picked;
        std::optional<TargetFields> expected;
    } cases[] = {
        {"", "<InstallDir>\\App.exe", TargetFields{"App", "<InstallDir>"}},
        {"<InstallDir>\\App.exe", "<InstallDir>\\bin\\Tool.v2.exe", TargetFields{"Tool.v2", "<InstallDir>\\bin"}},
        {"x", "<InstallDir>\\bin\\README", TargetFields{"README", "<InstallDir>\\bin"}},
        {"x", "<InstallDir>\\a.exe.exe", TargetFields{"a.exe", "<InstallDir>"}},  // the first occurrence goes
        {"x", "<InstallDir>", TargetFields{"<InstallDir>", ""}},
        {"<InstallDir>\\App.exe", "<InstallDir>\\App.exe", std::nullopt},  // nothing new: nothing changes
    };
    for (const auto& c : cases) EXPECT_EQ(FieldsForPickedTarget(c.before, c.picked), c.expected) << c.picked;
}

// "Create Shortcut..." on a file of the tree: the Programs menu and the file's name; the two
// companion programs go into the program group under their own names.
TEST(RegisterEditors, CreateShortcutPresetsFromTheFile) {
    const struct {
        const char* treePath;
        const char* location;
        const char* name;
        const char* workingDir;
    } cases[] = {
        {"<InstallDir>\\bin\\App.exe", "<ProgramsMenu>", "App", "<InstallDir>\\bin"},
        {"<InstallDir>\\Read.me.txt", "<ProgramsMenu>", "Read.me", "<InstallDir>"},
        {"<InstallDir>\\Uninstall.exe", "<ProgramGroup>", "Uninstall <AppName>", "<InstallDir>"},
        {"<InstallDir>\\Updater.exe", "<ProgramGroup>", "Check for Updates", "<InstallDir>"},
        {"<InstallDir>\\uninstall.exe", "<ProgramsMenu>", "uninstall", "<InstallDir>"},  // the exact name only
    };
    for (const auto& c : cases) {
        Record row(ShortcutEditorLayout().schema.FieldCount(), "?");
        for (const auto& [column, value] : ShortcutPresetFor(c.treePath)) row[column] = value;
        EXPECT_EQ(row, (Record{c.location, c.name, c.treePath, "", "", c.workingDir, "", "0", "Normal", "No"}))
            << c.treePath;
    }
}

TEST(RegisterEditors, ExtensionsAreGivenWithoutTheirDot) {
    EXPECT_TRUE(IsExtensionWithoutDot("pdf"));
    EXPECT_TRUE(IsExtensionWithoutDot("tar.gz"));
    EXPECT_FALSE(IsExtensionWithoutDot(".pdf"));
    EXPECT_FALSE(IsExtensionWithoutDot(""));
}

// A picked file's extension chooses the registration type; others leave the type alone.
TEST(RegisterEditors, PickedFileChoosesTheRegistrationType) {
    const struct {
        const char* file;
        std::optional<std::string> type;
    } cases[] = {
        {"<InstallDir>\\a.dll", "DLL/ActiveX"},
        {"<InstallDir>\\A.OCX", "DLL/ActiveX"},
        {"<InstallDir>\\a.tlb", "Type Library"},
        {"<Fonts>\\a.ttf", "Font"},
        {"<Fonts>\\a.fon", "Font"},
        {"<Fonts>\\a.fot", "Font"},
        {"<Fonts>\\a.FNT", "Font"},
        {"<InstallDir>\\a.scr", "ScreenSaver"},
        {"<InstallDir>\\a.exe", std::nullopt},
        {"<InstallDir>\\dll", std::nullopt},
        {"<InstallDir>\\x.dll\\a", std::nullopt},  // a folder's extension does not count
    };
    for (const auto& c : cases) EXPECT_EQ(RegistrationTypeFor(c.file), c.type) << c.file;
}

TEST(RegisterEditors, OverwritingOrRemovingPathIsRisky) {
    const struct {
        const char* name;
        const char* ifExists;
        bool risky;
    } cases[] = {
        {"PATH", "Overwrite", true},  {"Path", "Remove", true},      {"path", "Overwrite", true},
        {"PATH", "Append", false},    {"PATH", "Prepend", false},    {"PATH", "Skip", false},
        {"PATHEXT", "Remove", false}, {"MYVAR", "Overwrite", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsRiskyPathChoice(c.name, c.ifExists), c.risky) << c.name << c.ifExists;
}

}  // namespace
}  // namespace window
