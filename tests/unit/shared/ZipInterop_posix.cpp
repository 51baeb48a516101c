// Our archives against the common tools: Info-ZIP's zip/unzip and 7-Zip must accept what we write,
// and we must read what they write (stored, deflated, streamed with data descriptors).
#include <cstdlib>
#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "shared/zip/Zip.h"
#include "tests/support/TempDir.h"
#include "tests/unit/shared/ZipTestUtil.h"

using testing_support::TempDir;
using namespace ziptest;

namespace {

bool HasTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command with its output discarded (redirections inside belong in parentheses).
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

const std::vector<Item>& Items() {
    static const std::vector<Item> items = {
        {"visetup.ini", "[Setup]\r\nAppName=Demo\r\n"},
        {"empty", ""},
        {"0", MixedData(2 * (1 << 20) + 4321, 21)},
        {"fran\xc3\xa7"
         "aisvi.lng",
         "bonjour"},
        {"1", std::string(300000, '\0')},
    };
    return items;
}

// Writes Items() as source files with distinct times and archives them with AddFile.
std::string WriteFromFiles(const TempDir& dir, unsigned threads) {
    const std::string src = dir / "src";
    fs::CreateDirectoryOne(src);
    fs::File out;
    if (!out.Open(dir / "ours.zip", fs::File::Mode::CreateWrite)) return {};
    zip::Writer writer(out, threads);
    int minute = 0;
    for (const Item& item : Items()) {
        const std::string path = src + "/" + item.name;
        fs::WriteWholeFile(path, item.data);
        zip::SetFileDosDateTime(path, zip::MakeDosDateTime(2019, 3, 4, 5, minute++, 8));
        auto when = zip::FileDosDateTime(path);
        if (!when || writer.AddFile(item.name, path, *when) != zip::Error::None) return {};
    }
    if (writer.Finish() != zip::Error::None) return {};
    return dir / "ours.zip";
}

TEST(ZipInterop, ToolsAcceptOurArchives) {
    if (!HasTool("unzip") || !HasTool("7z")) GTEST_SKIP() << "unzip or 7z missing";
    for (unsigned threads : {1u, 2u}) {
        TempDir dir;
        const std::string archive = WriteFromFiles(dir, threads);
        ASSERT_FALSE(archive.empty());
        EXPECT_EQ(Shell("unzip -tq " + archive), 0) << threads;
        EXPECT_EQ(Shell("7z t " + archive), 0) << threads;
    }
}

// unzip restores every name (UTF-8 included), byte and modification time.
TEST(ZipInterop, UnzipRestoresNamesAndTimes) {
    if (!HasTool("unzip")) GTEST_SKIP() << "unzip missing";
    TempDir dir;
    const std::string archive = WriteFromFiles(dir, 2);
    ASSERT_FALSE(archive.empty());
    ASSERT_EQ(Shell("unzip -q -o " + archive + " -d " + (dir / "out")), 0);
    int minute = 0;
    for (const Item& item : Items()) {
        const std::string path = dir / "out" + "/" + item.name;
        EXPECT_TRUE(fs::ReadWholeFile(path) == item.data) << item.name;
        auto when = zip::FileDosDateTime(path);
        ASSERT_TRUE(when.has_value()) << item.name;
        zip::DosDateTime expected = zip::MakeDosDateTime(2019, 3, 4, 5, minute++, 8);
        EXPECT_EQ(when->date, expected.date) << item.name;
        EXPECT_EQ(when->time, expected.time) << item.name;
    }
}

// We read what zip and 7-Zip write: deflated, stored, and streamed entries with data descriptors.
TEST(ZipInterop, WeReadTheirArchives) {
    if (!HasTool("zip") || !HasTool("7z")) GTEST_SKIP() << "zip or 7z missing";
    TempDir dir;
    const std::string src = dir / "src";
    ASSERT_TRUE(fs::CreateDirectoryOne(src));
    for (const Item& item : Items()) ASSERT_TRUE(fs::WriteWholeFile(src + "/" + item.name, item.data));
    const std::string streamed = MixedData(700000, 5);
    ASSERT_TRUE(fs::WriteWholeFile(dir / "streamed.bin", streamed));

    const std::string cd = "cd " + src + " && ";
    ASSERT_EQ(Shell(cd + "zip -q -6 " + (dir / "deflated.zip") + " *"), 0);
    ASSERT_EQ(Shell(cd + "zip -q -0 " + (dir / "stored.zip") + " *"), 0);
    ASSERT_EQ(Shell(cd + "7z a -tzip " + (dir / "seven.zip") + " ."), 0);
    // Through a pipe zip cannot seek back: sizes follow the data in descriptors ("-fz-": no ZIP64).
    ASSERT_EQ(Shell("(zip -q -fz- - - < " + (dir / "streamed.bin") + " | cat > " + (dir / "piped.zip") + ")"), 0);
    ASSERT_EQ(Shell("(zip -q - - < " + (dir / "streamed.bin") + " | cat > " + (dir / "zip64.zip") + ")"), 0);

    for (const char* name : {"deflated.zip", "stored.zip", "seven.zip"}) {
        SCOPED_TRACE(name);
        zip::Reader reader;
        ASSERT_EQ(reader.Open(dir / name), zip::Error::None);
        EXPECT_EQ(reader.Entries().size(), Items().size());
        for (const Item& item : Items()) {
            const zip::EntryInfo* e = reader.Find(item.name);
            ASSERT_NE(e, nullptr) << item.name;
            std::string text;
            ASSERT_EQ(reader.ReadToString(*e, text), zip::Error::None) << item.name;
            EXPECT_TRUE(text == item.data) << item.name;
        }
    }

    zip::Reader reader;
    ASSERT_EQ(reader.Open(dir / "piped.zip"), zip::Error::None);
    ASSERT_EQ(reader.Entries().size(), 1u);
    EXPECT_NE(reader.Entries()[0].flags & 0x08, 0) << "written with a data descriptor";
    ASSERT_EQ(reader.ExtractAll(dir / "out"), zip::Error::WriteFailed) << "the folder does not exist";
    ASSERT_TRUE(fs::CreateDirectoryOne(dir / "out"));
    ASSERT_EQ(reader.ExtractAll(dir / "out"), zip::Error::None);
    EXPECT_TRUE(fs::ReadWholeFile(dir / "out" + "/" + reader.Entries()[0].name) == streamed);

    // Without "-fz-" the local header announces ZIP64 sizes: refused, nothing left behind.
    ASSERT_EQ(reader.Open(dir / "zip64.zip"), zip::Error::None);
    EXPECT_EQ(reader.ExtractToFile(reader.Entries()[0], dir / "z64.out"), zip::Error::Unsupported);
    EXPECT_FALSE(fs::FileExists(dir / "z64.out"));
}

}  // namespace
