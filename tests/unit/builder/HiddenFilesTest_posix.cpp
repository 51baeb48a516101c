// Hidden files on Linux are those whose name starts with "."; the scan skips them, and the folders
// they are in, only when asked to.
#include <gtest/gtest.h>

#include "builder/project/InstallationFiles.h"
#include "shared/fs/FileIo.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

TEST(HiddenFiles, DotFilesAndFoldersAreHidden) {
    testing_support::TempDir root;
    ASSERT_TRUE(fs::WriteWholeFile(root / ".profile", "x"));
    ASSERT_TRUE(fs::CreateDirectories(root / ".git"));
    ASSERT_TRUE(fs::WriteWholeFile(root / ".git/config", "x"));
    ASSERT_TRUE(fs::WriteWholeFile(root / "visible", "x"));
    for (bool exclude : {false, true}) {
        ScanSettings settings;
        settings.excludeHidden = exclude;
        ScanResult result;
        ScanFolder(root.Path(), settings, result);
        std::vector<std::string> relative;
        for (const std::string& entry : result.entries) relative.push_back(RelativeSourcePath(entry, root.Path()));
        const std::vector<std::string> expected = exclude
                                                      ? std::vector<std::string>{"visible"}
                                                      : std::vector<std::string>{".git\\config", ".profile", "visible"};
        EXPECT_EQ(relative, expected) << exclude;
    }
}

}  // namespace
}  // namespace project
