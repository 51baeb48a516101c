// Finding the node a "Select File or Folder" picker opens on.
#include <gtest/gtest.h>

#include "builder/project/FileTreeLookup.h"
#include "shared/text/Text.h"

namespace project {
namespace {

TreeNode Folder(std::string text, std::vector<TreeNode> children = {}) {
    return {std::move(text), true, std::move(children)};
}
TreeNode File(std::string text) { return {std::move(text), false, {}}; }

const std::vector<TreeNode> kTree = {
    Folder("<InstallDir>", {Folder("bin", {File("App.exe"), File("bin")}), Folder("Docs"), File("App.exe")}),
    Folder("<AppData>", {File("a.ini")}),
};

// Each part is matched without regard to case, level by level; any unmatched part means no node.
TEST(FileTreeLookup, FindsNodesPartByPart) {
    using Positions = std::vector<size_t>;
    const struct {
        const char* path;
        std::optional<Positions> expected;
    } cases[] = {
        {"<InstallDir>", Positions{0}},
        {"<installdir>\\BIN\\app.EXE", Positions{0, 0, 0}},
        {"<InstallDir>\\App.exe", Positions{0, 2}},
        {"<InstallDir>\\bin\\bin", Positions{0, 0, 1}},  // a file named like its folder
        {"<AppData>\\a.ini", Positions{1, 0}},
        {"<InstallDir>\\Docs", Positions{0, 1}},
        {"<InstallDir>\\Docs\\", std::nullopt},      // the empty last part matches nothing
        {"<InstallDir>\\App.exe\\x", std::nullopt},  // nothing below a file
        {"<InstallDir>\\missing\\App.exe", std::nullopt},
        {"bin\\App.exe", std::nullopt},  // parts start at the top level
        {"", std::nullopt},
        {"C:\\Tools\\App.exe", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindTreeNode(kTree, c.path), c.expected) << c.path;
        if (c.expected) EXPECT_TRUE(text::EqualsNoCase(TreeNodePath(kTree, *c.expected), c.path)) << c.path;
    }
}

// The path shown for a node uses the tree's own spelling, whatever the looked-up text's case was.
TEST(FileTreeLookup, NodePathUsesTheTreesSpelling) {
    EXPECT_EQ(TreeNodePath(kTree, *FindTreeNode(kTree, "<INSTALLDIR>\\BIN\\APP.EXE")), "<InstallDir>\\bin\\App.exe");
    EXPECT_EQ(TreeNodePath(kTree, {1}), "<AppData>");
}

// "<MainExecutable>" in any case stands for the main executable field; other texts for themselves.
TEST(FileTreeLookup, MainExecutableStandsForItsField) {
    const char* mainExe = "<InstallDir>\\bin\\App.exe";
    EXPECT_EQ(PickerLookupPath("<MainExecutable>", mainExe), mainExe);
    EXPECT_EQ(PickerLookupPath("<mainexecutable>", mainExe), mainExe);
    EXPECT_EQ(PickerLookupPath("<MainExecutable>\\x", mainExe), "<MainExecutable>\\x");
    EXPECT_EQ(PickerLookupPath("", mainExe), "");
}

}  // namespace
}  // namespace project
