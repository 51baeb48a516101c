// The System page's editors: their designed values and resets, and the checks they make on OK.
#include <gtest/gtest.h>

#include "builder/window/SystemLists.h"

namespace window {
namespace {

// Starting from all "x", ResetForAdd restores name, type, data and both "Yes" columns of the
// registry editor but keeps its key and last column, restores every command column, and leaves the
// ini and variable editors untouched.
TEST(SystemEditors, StartWithTheDesignedValuesAndAddResetsOnlyItsFields) {
    const struct {
        EditorLayout layout;
        Record initial;
        Record afterAdd;  // Add after every field was changed to "x" / "Yes"→"No"
    } editors[] = {
        {RegistryEditorLayout(),
         {"HKEY_CURRENT_USER\\Software\\<CompanyName>\\<AppName>", "", "REG_SZ", "", "Yes", "Yes", "Default"},
         {"x", "", "REG_SZ", "", "Yes", "Yes", "x"}},
        {IniEditorLayout(), {"", "", "", "", "Yes", "Yes", "No"}, {"x", "x", "x", "x", "x", "x", "x"}},
        {VariableEditorLayout(),
         {"<MyVar1>", "HKEY_CURRENT_USER\\Software\\<AppName>", "InstallPath", "STRING", "<ProgramFiles>\\<AppName>",
          "Default"},
         {"x", "x", "x", "x", "x", "x"}},
        {CommandEditorLayout(),
         {"", "", "Normal", "Before Installation", "No", "Any", "No"},
         {"", "", "Normal", "Before Installation", "No", "Any", "No"}},
    };
    for (const auto& e : editors) {
        EXPECT_EQ(InitialValues(e.layout), e.initial) << e.layout.addTitle.english;
        // Sized from the initial record, so it holds exactly one entry per column.
        Record values(e.initial.size(), "x");
        ResetForAdd(e.layout, values);
        EXPECT_EQ(values, e.afterAdd) << e.layout.addTitle.english;
        // Every column appears once in the dialog.
        std::vector<int> seen(e.layout.schema.FieldCount());
        // A field whose column were not below FieldCount would index past the end of seen; a count
        // of 0 or 2 marks a column left out or bound twice.
        for (const EditorField& field : e.layout.fields) ++seen[field.column];
        EXPECT_EQ(seen, std::vector<int>(seen.size(), 1)) << e.layout.addTitle.english;
    }
}

// Only columns named for trimming lose their blanks: the ini value keeps " value ", while choice
// columns are given unpadded and pass through unchanged.
TEST(SystemEditors, TrimTheirNamedFieldsOnly) {
    const struct {
        EditorLayout layout;
        Record typed;
        Record row;
    } editors[] = {
        {RegistryEditorLayout(),
         {" HKCU\\A ", " v ", "REG_SZ", " d ", "Yes", "Yes", "Default"},
         {"HKCU\\A", "v", "REG_SZ", "d", "Yes", "Yes", "Default"}},
        {IniEditorLayout(),
         {" a.ini ", " s ", " k ", " value ", "Yes", "Yes", "No"},
         {"a.ini", "s", "k", " value ", "Yes", "Yes", "No"}},
        {VariableEditorLayout(),
         {" <V> ", " HKCU\\A ", " n ", "STRING", " d ", "Default"},
         {"<V>", "HKCU\\A", "n", "STRING", "d", "Default"}},
        {CommandEditorLayout(),
         {" a.exe ", " /q ", "Normal", "Before Installation", "No", "Any", "No"},
         {"a.exe", "/q", "Normal", "Before Installation", "No", "Any", "No"}},
    };
    for (const auto& e : editors) EXPECT_EQ(RowFromValues(e.layout, e.typed), e.row) << e.layout.addTitle.english;
}

// The question comes only for REG_DWORD data that is neither a number nor holds "<". Numbers are
// decimal within the signed 64-bit range, or hex after "$", "0x" or "0X" up to 16 digits.
// 9223372036854775808, one above the maximum, asks, and so do 17 hex digits. "12<abc" and empty
// data do not ask, and other types never do.
TEST(SystemEditors, DwordDataReadsAsASigned64BitNumberUnlessItHoldsAVariable) {
    const struct {
        std::string_view type;
        std::string_view data;
        bool asks;
    } cases[] = {
        {"REG_DWORD", "10", false},
        {"REG_DWORD", "-1", false},
        {"REG_DWORD", "$FF", false},
        {"REG_DWORD", "0x1a", false},
        {"REG_DWORD", "0X1A", false},
        {"REG_DWORD", "9223372036854775807", false},
        {"REG_DWORD", "-9223372036854775808", false},
        {"REG_DWORD", "9223372036854775808", true},
        {"REG_DWORD", "$FFFFFFFFFFFFFFFF", false},
        {"REG_DWORD", "$1FFFFFFFFFFFFFFFF", true},
        {"REG_DWORD", "12abc", true},
        {"REG_DWORD", "0x", true},
        {"REG_DWORD", "1.5", true},
        {"REG_DWORD", "<MyVar1>", false},
        {"REG_DWORD", "12<abc", false},
        {"REG_DWORD", "", false},
        {"REG_SZ", "12abc", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NeedsDwordQuestion(c.type, c.data), c.asks) << c.type << " " << c.data;
}

TEST(SystemEditors, VariableNamesAndTheInstallDirHint) {
    const struct {
        std::string_view name;
        bool valid;
    } names[] = {{"<A>", true}, {"<MyVar1>", true}, {"<>", false}, {"A", false},
                 {"<A", false}, {"A>", false},      {"", false}};
    // A name needs both angle brackets and at least one character between them, so "<>" is
    // rejected.
    for (const auto& n : names) EXPECT_EQ(IsVariableName(n.name), n.valid) << n.name;

    // The hint applies only to the three timings before files are installed, and only when the
    // file starts with "<InstallDir>" in any case; the variable elsewhere in the path does not
    // count.
    const struct {
        std::string_view timing;
        std::string_view file;
        bool hint;
    } commands[] = {
        {"Before Installation", "<InstallDir>\\a.exe", true},
        {"At User Information dialog", "<installdir>\\a.exe", true},
        {"At Folder Select dialog", "<INSTALLDIR>", true},
        {"After Installation", "<InstallDir>\\a.exe", false},
        {"Before Uninstallation", "<InstallDir>\\a.exe", false},
        {"Before Installation", "<SetupTempDir>\\a.exe", false},
        {"Before Installation", "x<InstallDir>\\a.exe", false},
    };
    for (const auto& c : commands) EXPECT_EQ(NeedsInstallDirHint(c.timing, c.file), c.hint) << c.timing << c.file;
}

}  // namespace
}  // namespace window
