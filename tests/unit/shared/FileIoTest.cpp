/*
 * Exercises the fs whole-file helpers and fs::File in a fresh TempDir per test. The tests cover
 * byte-exact reads and writes under UTF-8 names, nested folder creation, replacing renames and
 * removal, 64-bit seeks and sizes, the open modes and their create and truncate rules, moving an
 * open File, and CreateNew's three outcomes.
 */
#include "shared/fs/FileIo.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TempDir.h"

using testing_support::TempDir;

namespace {

// Whole-file helpers keep every byte, including NULs and line endings, under non-ASCII names.
TEST(FileIo, WholeFileRoundTripUnderUtf8Names) {
    TempDir dir;
    // The explicit length of 7 keeps the embedded NUL and the 0xFF after it; without it the string
    // would stop at the NUL.
    const std::string bytes("a\0b\r\nc\xff", 7);
    // The second and third names are UTF-8 multi-byte sequences, so the helpers must convert names
    // rather than pass bytes through.
    for (const std::string name : {"plain.txt",
                                   "fran\xc3\xa7"
                                   "ais.ini",
                                   "\xe6\x97\xa5\xe6\x9c\xac.dat"}) {
        const std::string path = dir / name;
        ASSERT_TRUE(fs::WriteWholeFile(path, bytes)) << name;
        EXPECT_TRUE(fs::FileExists(path));
        EXPECT_FALSE(fs::DirectoryExists(path));
        EXPECT_EQ(fs::ReadWholeFile(path), bytes);
    }
    // A missing file gives an empty optional, not an empty string.
    EXPECT_FALSE(fs::ReadWholeFile(dir / "missing").has_value());
}

TEST(FileIo, DirectoriesAndRenames) {
    TempDir dir;
    const std::string deep = dir / "a" + TempDir::kSep + "b" + TempDir::kSep + "c";
    EXPECT_TRUE(fs::CreateDirectories(deep));
    EXPECT_TRUE(fs::DirectoryExists(deep));
    // Creating folders that already exist counts as success for both the recursive and the
    // single-level call.
    EXPECT_TRUE(fs::CreateDirectories(deep));  // already there
    EXPECT_TRUE(fs::CreateDirectoryOne(deep));
    EXPECT_FALSE(fs::FileExists(deep));

    ASSERT_TRUE(fs::WriteWholeFile(dir / "x", "new"));
    ASSERT_TRUE(fs::WriteWholeFile(dir / "y", "old"));
    // RenameReplace must overwrite an existing target: y ends up holding "new" and x is gone.
    EXPECT_TRUE(fs::RenameReplace(dir / "x", dir / "y"));
    EXPECT_FALSE(fs::FileExists(dir / "x"));
    EXPECT_EQ(fs::ReadWholeFile(dir / "y"), "new");
    EXPECT_TRUE(fs::RemoveFile(dir / "y"));
    // A second removal fails and must leave an error text behind.
    EXPECT_FALSE(fs::RemoveFile(dir / "y"));
    EXPECT_FALSE(fs::LastErrorText().empty());
}

// Offsets and sizes are 64-bit: a sparse file past 4 GiB reads back at the right place.
TEST(FileIo, OffsetsBeyondFourGiB) {
    TempDir dir;
    // The offset is 5 GiB plus 3, beyond 32-bit range, so a truncated offset would write
    // elsewhere.
    const uint64_t far = (5ull << 30) + 3;
    fs::File file;
    ASSERT_TRUE(file.Open(dir / "big", fs::File::Mode::CreateWrite));
    ASSERT_TRUE(file.Seek(far));
    ASSERT_TRUE(file.Write("xyz", 3));
    EXPECT_EQ(file.Tell(), far + 3);
    EXPECT_EQ(file.Size(), far + 3);
    file.Close();

    ASSERT_TRUE(file.Open(dir / "big", fs::File::Mode::Read));
    ASSERT_TRUE(file.Seek(far + 1));
    char got[4] = {};
    // After seeking to far + 1, only "yz" remains, so a 4-byte read returns 2. The zeroed buffer
    // keeps got NUL-terminated.
    EXPECT_EQ(file.Read(got, sizeof got), 2);
    EXPECT_STREQ(got, "yz");
    // At end of file, Read returns 0 and ReadExact reports failure rather than a short read.
    EXPECT_EQ(file.Read(got, sizeof got), 0);
    EXPECT_FALSE(file.ReadExact(got, 1));
}

TEST(FileIo, ModesAndMoves) {
    TempDir dir;
    fs::File file;
    EXPECT_FALSE(file.Open(dir / "missing", fs::File::Mode::Read));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open(dir.Path(), fs::File::Mode::Read)) << "a folder is not a file";

    ASSERT_TRUE(file.Open(dir / "rw", fs::File::Mode::ReadWrite));  // created when missing
    ASSERT_TRUE(file.Write("hello", 5));
    ASSERT_TRUE(file.Seek(1));
    char got[3] = {};
    // After writing "hello" and seeking to 1, the next two bytes are "el". got[2] stays zero as
    // the terminator.
    ASSERT_TRUE(file.ReadExact(got, 2));
    EXPECT_EQ(std::string(got), "el");

    fs::File moved(std::move(file));
    // The moved-from File must be closed. The new one keeps its handle and position: 1 + 2 = 3.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_EQ(moved.Tell(), 3u);
    moved.Close();

    ASSERT_TRUE(file.Open(dir / "rw", fs::File::Mode::ReadWrite));  // kept when present
    EXPECT_EQ(file.Size(), 5u);
    file.Close();
    ASSERT_TRUE(file.Open(dir / "rw", fs::File::Mode::CreateWrite));  // truncated
    EXPECT_EQ(file.Size(), 0u);
}

// CreateNew writes only where nothing is at the path, tells an occupied path from a failure, and
// leaves what was there untouched.
TEST(FileIo, CreateNewOnlyWhereNothingIs) {
    TempDir dir;
    ASSERT_TRUE(fs::WriteWholeFile(dir / "taken", "kept"));
    ASSERT_TRUE(fs::CreateDirectoryOne(dir / "folder"));
    // The file's folder does not exist, so creation must fail rather than report Exists.
    const std::string inMissingFolder = dir / (std::string("missing") + TempDir::kSep + "f");
    struct Case {
        std::string path;
        fs::File::Creation expected;
    };
    const std::vector<Case> cases = {
        {dir / "new", fs::File::Creation::Created},
        {dir / "taken", fs::File::Creation::Exists},
        {inMissingFolder, fs::File::Creation::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fs::File file;
        EXPECT_EQ(file.CreateNew(c.path), c.expected);
        // Only Created may leave the file open; Exists and Failed must not.
        EXPECT_EQ(file.IsOpen(), c.expected == fs::File::Creation::Created);
        if (file.IsOpen()) EXPECT_TRUE(file.Write("new", 3));
    }
    EXPECT_EQ(fs::ReadWholeFile(dir / "new"), "new");
    EXPECT_EQ(fs::ReadWholeFile(dir / "taken"), "kept");
    fs::File file;
    // A folder at the path must never count as Created; whether it is reported as Exists or Failed
    // is left open.
    EXPECT_NE(file.CreateNew(dir / "folder"), fs::File::Creation::Created) << "a folder is in the way";
    EXPECT_TRUE(fs::DirectoryExists(dir / "folder"));
}

}  // namespace
