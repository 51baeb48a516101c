// The installation files tree built from the source file list and the added files list.
#include <gtest/gtest.h>

#include "builder/project/FileTree.h"
#include "builder/project/ProjectPaths.h"

namespace project {
namespace {

TreeNode Folder(std::string text, std::vector<TreeNode> children = {}) {
    return {std::move(text), true, std::move(children)};
}
TreeNode File(std::string text) { return {std::move(text), false, {}}; }

TEST(FileTree, MergesSourceAndAddedFilesFoldersFirst) {
    Project project;
    project.path = ToHostPath("C:\\p\\x.vip");
    project.sourceDir = "C:\\Src";
    project.sourceFiles = {ToHostPath("C:\\Src\\b.txt"), ToHostPath("C:\\Src\\Docs\\a.txt"),
                           ToHostPath("C:\\Src\\Empty\\")};
    // Each record's second field is its destination; an empty first field with a final "\" yields
    // the empty folder "Created".
    project.addedFiles = {{"C:\\x.ini", "<AppData>\\App\\a.ini", "1", "1"},
                          {"C:\\A.txt", "<installdir>\\docs\\Z.txt", "1", "1"},
                          {"", "<InstallDir>\\Created\\", "1", "1"},
                          {"C:\\c", "<InstallDir>\\a.txt", "1", "1"}};
    // Expected order: folders before files, and names regardless of case (a.txt before Z.txt).
    // "<installdir>" and "docs" merge into the source tree's "<InstallDir>" and "Docs". The added
    // a.txt appears next to the source a.txt rather than replacing it. <InstallDir> comes before
    // <AppData>.
    const std::vector<TreeNode> expected = {
        Folder("<InstallDir>", {Folder("Created"), Folder("Docs", {File("a.txt"), File("Z.txt")}), Folder("Empty"),
                                File("a.txt"), File("b.txt")}),
        Folder("<AppData>", {Folder("App", {File("a.ini")})}),
    };
    BuilderContext context;
    EXPECT_EQ(UpdateFiles(project, context), expected);

    // Without the tree view the source directory's items are left out; added ones stay.
    project.options.noTreeView = true;
    // With no source folder to merge into, "docs" keeps the added record's spelling.
    const std::vector<TreeNode> added = {
        Folder("<InstallDir>", {Folder("Created"), Folder("docs", {File("Z.txt")}), File("a.txt")}),
        Folder("<AppData>", {Folder("App", {File("a.ini")})}),
    };
    EXPECT_EQ(UpdateFiles(project, context), added);
}

TEST(FileTree, ANewProjectHasTheRootOnlyAndTheUninstallerFollowsItsOption) {
    Project project;
    BuilderContext context;
    // An empty project still yields the root folder; turning on uninstall adds Uninstall.exe under
    // it.
    EXPECT_EQ(UpdateFiles(project, context), std::vector<TreeNode>{Folder("<InstallDir>")});
    project.uninstall = true;
    EXPECT_EQ(UpdateFiles(project, context), std::vector<TreeNode>{Folder("<InstallDir>", {File("Uninstall.exe")})});
}

}  // namespace
}  // namespace project
