#include <gtest/gtest.h>

#include "shared/win/Registry.h"

namespace {

// Root names in long and short form, without regard to case; anything else is no root.
TEST(RegistryRoot, FromName) {
    const struct {
        std::string_view name;
        std::optional<reg::Root> root;
    } cases[] = {
        {"HKEY_CLASSES_ROOT", reg::Root::ClassesRoot},
        {"hkcr", reg::Root::ClassesRoot},
        {"HKEY_CURRENT_USER", reg::Root::CurrentUser},
        {"HKCU", reg::Root::CurrentUser},
        {"hkey_local_machine", reg::Root::LocalMachine},
        {"HKLM", reg::Root::LocalMachine},
        {"HKEY_USERS", reg::Root::Users},
        {"HKU", reg::Root::Users},
        {"HKDE", std::nullopt},
        {"HKEY_DEFAULT", std::nullopt},
        {"", std::nullopt},
        {"HKCU\\Software", std::nullopt},
        {" HKCU", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(reg::RootFromName(c.name), c.root) << c.name;
}

}  // namespace
