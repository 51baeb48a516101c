// The end-to-end tier itself: a Windows program of ours runs under the test prefix, its exit code
// comes back, and what it wrote appears under drive_c.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/Wine.h"

using namespace testing_support;

TEST(Harness, WindowsProgramRunsAndItsEffectIsVisibleUnderDriveC) {
    std::string tool = DistDir() + "/Tools/vtesttool.exe";
    RunResult r = RunWine(tool, {"write", "C:\\velmar-harness\\sub\\hello.txt", "Grüße"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(DriveC() + "/velmar-harness/sub/hello.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "Grüße");

    EXPECT_EQ(RunWine(tool, {"exit", "42"}).exitCode, 42);
}
