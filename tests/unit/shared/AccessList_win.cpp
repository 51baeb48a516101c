// Whether users other than SYSTEM, Administrators and the running user may change a file or
// folder. Under Wine the access list comes from the Unix permissions: a world-writable folder
// (Linux /tmp) is one that others may change.
#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "shared/win/AccessList.h"
#include "shared/win/PrivateFolder.h"
#include "tests/support/TempDir.h"

TEST(AccessList, OthersMayChange) {
    testing_support::TempDir parent;
    std::optional<sys::PrivateFolder> folder = sys::PrivateFolder::Create(parent.Path(), "VITMP");
    ASSERT_TRUE(folder);
    std::string log = folder->Path() + "\\Uninstall.ini";
    ASSERT_TRUE(fs::WriteWholeFile(log, "[General]\r\n"));
    struct Case {
        std::string path;
        bool isFolder;
        bool others;
    } cases[] = {
        {folder->Path(), true, false},
        {log, false, false},
        {folder->Path() + "\\missing.ini", false, true},  // unreadable counts as changeable
        {"Z:\\tmp", true, true},                          // world-writable under Wine; absent on Windows
    };
    for (const Case& c : cases) EXPECT_EQ(sys::OthersMayChange(c.path, c.isFolder), c.others) << c.path;
}
