// The program's rights and its view of a 64-bit Windows, asked of the real system. Wine runs its
// programs as an enabled administrator on 64-bit Windows.
#include <gtest/gtest.h>

#include <utility>

#include "shared/win/Privileges.h"
#include "shared/win/Wow64.h"

namespace {

TEST(SystemRights, WineUserIsAdministrator) { EXPECT_TRUE(sys::IsMember(sys::Group::Administrators)); }

// Redirection exists only for a 32-bit program on 64-bit Windows; elsewhere switching is a no-op
// that reports so. Each switch-off is restored once, by its last owner.
TEST(SystemRights, RedirectionSwitch) {
    EXPECT_TRUE(sys::IsWindows64());
    const bool redirected = sizeof(void*) == 4 && sys::IsWindows64();
    sys::RedirectionOff off;
    EXPECT_EQ(off.IsOff(), redirected);
    sys::RedirectionOff moved(std::move(off));
    EXPECT_FALSE(off.IsOff());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.IsOff(), redirected);
    moved.Restore();
    EXPECT_FALSE(moved.IsOff());

    void* cookie = nullptr;
    EXPECT_EQ(sys::SwitchRedirectionOff(cookie), redirected);
    if (redirected) sys::RestoreRedirection(cookie);
}

}  // namespace
