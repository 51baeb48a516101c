// Keys no installation may delete: a root, its first level, a user's hive under HKEY_USERS with
// its first level, and the containers that stand for a root. Everything deeper may go.
#include <gtest/gtest.h>

#include "shared/package/ProtectedRegistryKeys.h"

namespace logformat {
namespace {

TEST(ProtectedRegistryKeys, RootsFirstLevelsAndContainers) {
    using reg::Root;
    struct Case {
        Root root;
        const char* path;
        bool isProtected;
    } cases[] = {
        {Root::LocalMachine, "", true},
        {Root::LocalMachine, "\\", true},
        {Root::LocalMachine, "SOFTWARE", true},
        {Root::LocalMachine, "software\\", true},
        {Root::CurrentUser, "Environment", true},
        {Root::ClassesRoot, ".txt", true},
        {Root::ClassesRoot, "Wow6432Node", true},
        {Root::LocalMachine, "SOFTWARE\\Classes", true},
        {Root::CurrentUser, "software\\classes\\", true},
        {Root::LocalMachine, "SOFTWARE\\Wow6432Node", true},
        {Root::LocalMachine, "SOFTWARE\\Classes\\Wow6432Node", true},
        {Root::LocalMachine, "SOFTWARE\\WOW6432Node\\Classes", true},
        {Root::Users, "S-1-5-21-1", true},
        {Root::Users, "S-1-5-21-1\\Software", true},
        {Root::Users, "S-1-5-21-1\\Software\\Classes", true},
        {Root::LocalMachine, "SOFTWARE\\Vendor", false},
        {Root::LocalMachine, "SOFTWARE\\\\Vendor", false},
        {Root::CurrentUser, "Software\\Classes\\.vtx", false},
        {Root::LocalMachine, "SOFTWARE\\Wow6432Node\\Vendor", false},
        {Root::ClassesRoot, ".vtx\\shell", false},
        {Root::Users, "S-1-5-21-1\\Software\\Vendor", false},
        {Root::LocalMachine, "SOFTWARE\\Classesx", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProtectedRegistryKey(c.root, c.path), c.isProtected) << reg::LongRootName(c.root) << "\\" << c.path;
}

}  // namespace
}  // namespace logformat
