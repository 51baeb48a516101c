/*
 * Checks how fs::File share modes behave on Windows. While a handle holds the file open with
 * ReadShared, a second Read open succeeds but CreateWrite and ReadWrite fail. Once the holder uses
 * Read instead, ReadWrite succeeds.
 */
#include "shared/fs/FileIo.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// ReadShared lets other readers in and keeps writers out; Read lets everybody in.
TEST(FileIoWin, ShareModes) {
    testing_support::TempDir dir;
    const std::string path = dir / "locked.dat";
    ASSERT_TRUE(fs::WriteWholeFile(path, "data"));

    fs::File held;
    ASSERT_TRUE(held.Open(path, fs::File::Mode::ReadShared));
    fs::File other;
    EXPECT_TRUE(other.Open(path, fs::File::Mode::Read));
    // The reader is closed first so the same File object can try the write modes.
    other.Close();
    EXPECT_FALSE(other.Open(path, fs::File::Mode::CreateWrite));
    EXPECT_FALSE(other.Open(path, fs::File::Mode::ReadWrite));
    held.Close();

    ASSERT_TRUE(held.Open(path, fs::File::Mode::Read));
    EXPECT_TRUE(other.Open(path, fs::File::Mode::ReadWrite));
}

}  // namespace
