// Whether users other than SYSTEM, Administrators and the running user may change a file or
// folder. Under Wine the access list comes from the Unix permissions: a world-writable folder
// (Linux /tmp) is one that others may change.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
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

// A folder created for administrators: nobody else may change it or what is written into it later,
// and an existing folder is never taken over (created again with other permissions).
TEST(AccessList, AdministratorsFolder) {
    testing_support::TempDir parent;
    const std::string folder = parent / "App";
    ASSERT_TRUE(sys::CreateAdministratorsFolder(folder));
    const std::string log = folder + "\\Uninstall.ini";
    ASSERT_TRUE(fs::WriteWholeFile(log, "[General]\r\n"));
    EXPECT_FALSE(sys::OthersMayChange(folder, true));
    EXPECT_FALSE(sys::OthersMayChange(log, false));
    EXPECT_FALSE(sys::CreateAdministratorsFolder(folder));
    EXPECT_FALSE(sys::CreateAdministratorsFolder(parent / "missing\\App"));

    // Its own list (three entries), not the parent's passed on. Wine keeps no list of its own for
    // files: it answers from the Unix permissions, so this part holds on Windows only.
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) return;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(text::Utf8ToWide(folder).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
    EXPECT_EQ(dacl ? dacl->AceCount : 0, 3);
    LocalFree(descriptor);
}
