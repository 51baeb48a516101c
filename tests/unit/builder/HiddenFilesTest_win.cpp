// Hidden files on Windows carry the hidden attribute; the scan skips them, and hidden folders with
// everything in them, only when asked to. A folder holding only a hidden file is not empty.
#include <windows.h>

#include <gtest/gtest.h>

#include "builder/project/InstallationFiles.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

void Hide(const std::string& path) {
    ASSERT_TRUE(SetFileAttributesW(text::Utf8ToWide(path).c_str(), FILE_ATTRIBUTE_HIDDEN)) << path;
}

TEST(HiddenFiles, TheHiddenAttributeHidesFilesAndFolders) {
    testing_support::TempDir root;
    ASSERT_TRUE(fs::WriteWholeFile(root / "secret.txt", "x"));
    ASSERT_TRUE(fs::CreateDirectories(root / "Cache"));
    ASSERT_TRUE(fs::WriteWholeFile(root / "Cache\\data.bin", "x"));
    ASSERT_TRUE(fs::CreateDirectories(root / "Shell"));
    ASSERT_TRUE(fs::WriteWholeFile(root / "Shell\\desktop.ini", "x"));
    ASSERT_TRUE(fs::WriteWholeFile(root / "visible.txt", "x"));
    Hide(root / "secret.txt");
    Hide(root / "Cache");
    Hide(root / "Shell\\desktop.ini");
    for (bool exclude : {false, true}) {
        ScanSettings settings;
        settings.excludeHidden = exclude;
        ScanResult result;
        ScanFolder(root.Path(), settings, result);
        std::vector<std::string> relative;
        for (const std::string& entry : result.entries) relative.push_back(RelativeSourcePath(entry, root.Path()));
        const std::vector<std::string> expected =
            exclude ? std::vector<std::string>{"visible.txt"}
                    : std::vector<std::string>{"Cache\\data.bin", "Shell\\desktop.ini", "secret.txt", "visible.txt"};
        EXPECT_EQ(relative, expected) << exclude;
    }
}

}  // namespace
}  // namespace project
