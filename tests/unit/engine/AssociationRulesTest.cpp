// The association action's decisions: the names and values an [Extensions] record gives, the root
// for the scope, and whose the file type is that the extension named before.
#include <gtest/gtest.h>

#include "engine/actions/AssociationActions.h"

namespace actions {
namespace {

std::string Expand(std::string_view text) {
    std::string out(text);
    const std::string from = "<InstallDir>";
    for (size_t at; (at = out.find(from)) != std::string::npos;) out.replace(at, from.size(), "C:\\App");
    return out;
}

TEST(AssociationRules, RecordGivesKeysAndValues) {
    struct Case {
        std::vector<std::string> fields;
        const char* defaultIcon;
    };
    const Case cases[] = {
        {{"pdf", "<InstallDir>\\view.exe", "PDF of <InstallDir>", "", "0"}, "C:\\App\\view.exe,0"},
        {{"pdf", "<InstallDir>\\view.exe", "PDF of <InstallDir>", "", "5"}, "C:\\App\\view.exe,0"},
        {{"pdf", "<InstallDir>\\view.exe", "PDF of <InstallDir>", "<InstallDir>\\doc.ico", "5"}, "C:\\App\\doc.ico,5"},
        {{"pdf", "<InstallDir>\\view.exe", "PDF of <InstallDir>", "<InstallDir>\\doc.ico", "x"}, "C:\\App\\doc.ico,0"},
    };
    for (const Case& c : cases) {
        std::optional<Association> a = AssociationFromRecord(c.fields, Expand);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->extensionKey, "SOFTWARE\\Classes\\.pdf");
        EXPECT_EQ(a->fileType, "pdffile");
        EXPECT_EQ(a->fileTypeKey, "SOFTWARE\\Classes\\pdffile");
        EXPECT_EQ(a->description, "PDF of C:\\App");
        EXPECT_EQ(a->defaultIcon, c.defaultIcon);
        // The program is not quoted, the document is.
        EXPECT_EQ(a->openCommand, "C:\\App\\view.exe \"%1\"");
    }
}

// The extension is used as written; one that cannot name a single key below Classes is refused, so
// that nothing is written (or later deleted) elsewhere.
TEST(AssociationRules, ExtensionIsNotExpandedAndMustNameOneKey) {
    std::optional<Association> a = AssociationFromRecord({"<Ext>", "p.exe", "", "", "0"}, Expand);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->extensionKey, "SOFTWARE\\Classes\\.<Ext>");
    for (const char* bad : {"", "..\\..\\Microsoft", "a\\b"})
        EXPECT_FALSE(AssociationFromRecord({bad, "p.exe", "", "", "0"}, Expand)) << bad;
}

TEST(AssociationRules, RootAndPreviousType) {
    EXPECT_EQ(AssociationRoot(false, true), reg::Root::LocalMachine);
    EXPECT_EQ(AssociationRoot(false, false), reg::Root::CurrentUser);
    EXPECT_EQ(AssociationRoot(true, true), reg::Root::CurrentUser);
    EXPECT_EQ(AssociationRoot(true, false), reg::Root::CurrentUser);

    std::optional<Association> a = AssociationFromRecord({"txt", "C:\\App\\ed.exe", "", "", "0"}, Expand);
    ASSERT_TRUE(a);
    const std::string ours = "C:\\App\\ed.exe \"%1\"";
    struct Case {
        const char* previous;
        std::optional<std::string> sameNameCommand;
        PreviousType kind;
    };
    const Case cases[] = {
        {"", std::nullopt, PreviousType::None},
        {"Notepad.Text", std::nullopt, PreviousType::Foreign},
        {"TXTFILE", ours, PreviousType::Ours},  // a later run of the same package
        {"txtfile", std::nullopt, PreviousType::Ours},
        {"txtfile", "notepad.exe %1", PreviousType::Foreign},  // Windows' own type of our name
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPreviousType(c.previous, *a, c.sameNameCommand), c.kind) << c.previous;
}

}  // namespace
}  // namespace actions
