/*
 * Tests zip::Writer and zip::Reader against each other. Archives built by WriteArchive from
 * ZipTestUtil are opened, looked up with Find, and read back through ReadToString or
 * ExtractToFile/ExtractAll, with the bytes checked against the input and against zlib's CRC-32.
 * The damage tests locate headers with Parse, patch fields at their fixed offsets, and check which
 * error Open gives and which extraction gives. Further tests cover output that does not depend on
 * the thread count, an archive embedded at an offset, entry name safety, DOS times, and progress
 * callbacks with cancellation.
 */
#include <zlib.h>
#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "shared/zip/Zip.h"
#include "tests/support/TempDir.h"
#include "tests/unit/shared/ZipTestUtil.h"

using testing_support::TempDir;
using namespace ziptest;

namespace {

// Starting from 0 over the whole string gives the standard CRC-32 that the zip CRC field holds.
// The uInt cast limits this helper to data under 4 GiB.
uint32_t Crc(const std::string& s) {
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// Every entry comes back with its name, time, sizes, CRC and bytes, through both extraction paths.
TEST(ZipRoundTrip, EntriesComeBackUnchanged) {
    // The first archive has no entries, so an empty archive must still open and list zero entries.
    const std::vector<std::vector<Item>> archives = {
        {},
        {{"empty.txt", ""}},
        {{"visetup.ini", "[Setup]\r\nAppName=Demo\r\n"}},
        {{"0", std::string(1 << 20, 'a')}},    // exactly one block
        {{"1", MixedData((1 << 20) + 1, 1)}},  // one byte into a second block
        {{"2", MixedData(3 * (1 << 20) + 12345, 2)}, {"3", "x"}},
        {{"fran\xc3\xa7"
          "ais.lng",
          "bonjour"},
         {"\xe6\x97\xa5\xe6\x9c\xac.txt", "nihon"},
         {"plain", ""}},
    };
    for (size_t a = 0; a < archives.size(); ++a) {
        SCOPED_TRACE("archive " + std::to_string(a));
        TempDir dir;
        const std::string path = dir / "a.zip";
        ASSERT_FALSE(WriteArchive(path, archives[a]).empty());

        zip::Reader reader;
        ASSERT_EQ(reader.Open(path), zip::Error::None);
        ASSERT_EQ(reader.Entries().size(), archives[a].size());
        for (size_t i = 0; i < archives[a].size(); ++i) {
            const Item& item = archives[a][i];
            const zip::EntryInfo& e = reader.Entries()[i];
            SCOPED_TRACE(item.name);
            EXPECT_EQ(e.name, item.name);
            // Every entry, the empty ones included, is expected to be stored with method 8
            // (deflate).
            EXPECT_EQ(e.method, 8);
            EXPECT_EQ(e.uncompressedSize, item.data.size());
            EXPECT_EQ(e.crc32, Crc(item.data));
            EXPECT_EQ(e.modified.date, kWhen.date);
            EXPECT_EQ(e.modified.time, kWhen.time);
            // These three lead bytes appear only in this table's non-ASCII names, so finding none
            // of them marks a name as ASCII. Flag bit 0x800 is the zip UTF-8 name flag.
            bool ascii = item.name.find_first_of("\x80\xc3\xe6") == std::string::npos;
            EXPECT_EQ((e.flags & 0x800) != 0, !ascii) << "UTF-8 flag only for non-ASCII names";
            // Find returns a pointer into Entries(), so comparing addresses proves it found this
            // very entry and not an equal copy.
            EXPECT_EQ(reader.Find(item.name), &e);

            std::string text;
            ASSERT_EQ(reader.ReadToString(e, text), zip::Error::None);
            EXPECT_TRUE(text == item.data);
            // Each entry goes to its own file, so a leftover file from an earlier entry cannot
            // pass for this one.
            const std::string target = dir / ("out" + std::to_string(i));
            ASSERT_EQ(reader.ExtractToFile(e, target), zip::Error::None);
            EXPECT_TRUE(fs::ReadWholeFile(target) == item.data);
        }
        EXPECT_EQ(reader.Find("missing"), nullptr);
    }
}

TEST(ZipRoundTrip, ManyEntriesExtractIntoAFolder) {
    TempDir dir;
    std::vector<Item> items;
    // Sizes are i % 7 * 300, from 0 to 1800 bytes, so every seventh entry is empty. The 700
    // entries are written with 3 threads.
    for (int i = 0; i < 700; ++i) items.push_back({std::to_string(i), MixedData(i % 7 * 300, i)});
    ASSERT_FALSE(WriteArchive(dir / "many.zip", items, 3).empty());
    zip::Reader reader;
    ASSERT_EQ(reader.Open(dir / "many.zip"), zip::Error::None);
    ASSERT_EQ(reader.Entries().size(), items.size());
    const std::string out = dir / "out";
    ASSERT_TRUE(fs::CreateDirectoryOne(out));
    uint64_t lastProgress = 0;
    // Returning true lets extraction continue. The values must never decrease, and the last one
    // must equal the sum of all uncompressed sizes, which makes progress a running total across
    // entries.
    reader.onProgress = [&](uint64_t done) {
        EXPECT_GE(done, lastProgress);
        lastProgress = done;
        return true;
    };
    ASSERT_EQ(reader.ExtractAll(out), zip::Error::None);
    uint64_t total = 0;
    for (const Item& item : items) {
        total += item.data.size();
        ASSERT_TRUE(fs::ReadWholeFile(out + TempDir::kSep + item.name) == item.data) << item.name;
    }
    EXPECT_EQ(lastProgress, total);
}

// The bytes of an archive depend on its contents only, never on the thread count.
TEST(ZipWriter, BytesDoNotDependOnThreadCount) {
    TempDir dir;
    // The mix covers one entry spanning several 1 MiB blocks, a tiny entry, an empty one, 40
    // mid-sized entries and a long run of one byte.
    std::vector<Item> items = {{"big", MixedData(5 * (1 << 20) + 777, 7)}, {"small", "hello"}, {"none", ""}};
    for (int i = 0; i < 40; ++i) items.push_back({"f" + std::to_string(i), MixedData(20000 + i * 1000, 100 + i)});
    items.push_back({"tail", std::string(2 << 20, 'z')});
    const std::string single = WriteArchive(dir / "t1.zip", items, 1);
    ASSERT_FALSE(single.empty());
    // Each thread count, 0 included, overwrites tn.zip, and the result must be byte-identical to
    // the single-thread archive.
    for (unsigned threads : {2u, 3u, 8u, 0u}) {
        EXPECT_TRUE(WriteArchive(dir / "tn.zip", items, threads) == single) << threads << " threads";
    }
}

// An entry's compressed bytes depend on its data only, not on what the writer compressed before in
// the memory it reuses: the same data first and last, with other data between, on one thread and
// on several.
TEST(ZipWriter, EntryBytesDoNotDependOnEarlierEntries) {
    TempDir dir;
    // At 3 MiB + 4321 bytes, "same" spans four blocks, so any state carried between blocks or
    // entries would show in its bytes.
    const std::string same = MixedData(3 * (1 << 20) + 4321, 11);
    std::vector<Item> items = {{"first", same}};
    for (int i = 0; i < 6; ++i) items.push_back({"other" + std::to_string(i), MixedData((1 << 20) + i * 7919, 50 + i)});
    items.push_back({"zeros", std::string(1 << 20, '\0')});
    items.push_back({"last", same});
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const std::string bytes = WriteArchive(dir / "a.zip", items, threads);
        zip::Reader reader;
        ASSERT_EQ(reader.Open(dir / "a.zip"), zip::Error::None);
        // A local header is 30 fixed bytes followed by the name, and the slice starts its data
        // right there. For "first" at offset 0 the data starts at byte 35, which presumes the
        // local header has no extra field.
        auto data = [&](const char* name) {
            const zip::EntryInfo* e = reader.Find(name);
            return e ? bytes.substr(e->localHeaderOffset + 30 + e->name.size(), e->compressedSize) : std::string();
        };
        EXPECT_FALSE(data("first").empty());
        // The same data written first and last must compress to identical bytes, even after six
        // other entries and a run of zeros went through the writer in between.
        EXPECT_TRUE(data("first") == data("last"));
    }
}

// An archive written after other data (a package's engine image) is read at its offset, and its
// recorded offsets are relative to its own start.
TEST(ZipWriter, ArchiveInsideALargerFile) {
    TempDir dir;
    const std::string path = dir / "package.exe";
    // The tail mimics a package trailer followed by a signature, placed after the archive.
    const std::string head = MixedData(100000, 9), tail = "ZYX0000000123 and a signature";
    fs::File out;
    ASSERT_TRUE(out.Open(path, fs::File::Mode::CreateWrite));
    ASSERT_TRUE(out.Write(head.data(), head.size()));
    // The writer starts at the file's current position, 100000 bytes in, after head.
    zip::Writer writer(out, 2);
    ASSERT_EQ(writer.AddBytes("visetup.ini", "[Setup]", kWhen), zip::Error::None);
    ASSERT_EQ(writer.AddBytes("0", MixedData(1500000, 3), kWhen), zip::Error::None);
    ASSERT_EQ(writer.Finish(), zip::Error::None);
    // BytesWritten counts only the archive's own bytes. The Tell check confirms that head plus
    // this length is exactly where the file ends.
    const uint64_t length = writer.BytesWritten();
    EXPECT_EQ(out.Tell(), head.size() + length);
    ASSERT_TRUE(out.Write(tail.data(), tail.size()));
    out.Close();

    zip::Reader reader;
    // Open with an offset and a length reads only that region, and the archive's recorded offsets
    // are taken relative to the region's start.
    ASSERT_EQ(reader.Open(path, head.size(), length), zip::Error::None);
    std::string text;
    ASSERT_EQ(reader.ReadToString(*reader.Find("visetup.ini"), text), zip::Error::None);
    EXPECT_EQ(text, "[Setup]");
    ASSERT_EQ(reader.ReadToString(*reader.Find("0"), text), zip::Error::None);
    EXPECT_TRUE(text == MixedData(1500000, 3));

    // Five tail bytes inside the region are tolerated.
    EXPECT_EQ(reader.Open(path, head.size(), length + 5), zip::Error::None) << "a few bytes after the end record";
    // With the region shifted one byte earlier, the recorded offsets no longer point at headers.
    EXPECT_EQ(reader.Open(path, head.size() - 1, length + 1), zip::Error::Damaged) << "offsets one off";
    // An offset past the file's end is refused as Damaged.
    EXPECT_EQ(reader.Open(path, head.size() + length + tail.size() + 1), zip::Error::Damaged);
    // A region reaching past the file's end is refused as Damaged.
    EXPECT_EQ(reader.Open(path, head.size(), 1ull << 40), zip::Error::Damaged);
}

// A failed or cancelled entry leaves no trace; the archive stays whole and the caller can retry.
TEST(ZipWriter, FailedEntriesAreDropped) {
    TempDir dir;
    const std::string big = MixedData(3 * (1 << 20), 5);
    ASSERT_TRUE(fs::WriteWholeFile(dir / "big.bin", big));
    fs::File out;
    ASSERT_TRUE(out.Open(dir / "a.zip", fs::File::Mode::CreateWrite));
    zip::Writer writer(out, 2);
    ASSERT_EQ(writer.AddBytes("first", "1", kWhen), zip::Error::None);
    // A missing source file fails only this entry, and the writer keeps accepting entries
    // afterwards.
    EXPECT_EQ(writer.AddFile("missing", dir / "nothing-here", kWhen), zip::Error::OpenFailed);
    // Each of these names is refused as UnsafeName before any bytes are written.
    for (const char* bad : {"../up", "sub/file", "C:x", "", ".."}) {
        EXPECT_EQ(writer.AddBytes(bad, "x", kWhen), zip::Error::UnsafeName) << bad;
    }
    // The callback returns false once 2 MiB are done. With progress reported per 1 MiB block, that
    // cancels the 3 MiB file during its third block.
    writer.onProgress = [](uint64_t done) { return done < 2 * (1 << 20); };  // cancel in the third block
    EXPECT_EQ(writer.AddFile("cancelled", dir / "big.bin", kWhen), zip::Error::Cancelled);
    writer.onProgress = nullptr;
    // The callback is cleared first, so the same file is added again in full under a new name and
    // time.
    ASSERT_EQ(writer.AddFile("retried", dir / "big.bin", zip::MakeDosDateTime(2020, 1, 2, 3, 4, 6)), zip::Error::None);
    ASSERT_EQ(writer.AddBytes("last", "end", kWhen), zip::Error::None);
    ASSERT_EQ(writer.Finish(), zip::Error::None);
    // The file's size equals BytesWritten, so the failed, refused and cancelled entries left no
    // bytes in the archive.
    EXPECT_EQ(out.Size(), writer.BytesWritten());
    out.Close();

    zip::Reader reader;
    ASSERT_EQ(reader.Open(dir / "a.zip"), zip::Error::None);
    // Only "first", "retried" and "last" remain, in the order they were added.
    ASSERT_EQ(reader.Entries().size(), 3u);
    EXPECT_EQ(reader.Entries()[1].name, "retried");
    std::string text;
    ASSERT_EQ(reader.ReadToString(reader.Entries()[1], text), zip::Error::None);
    EXPECT_TRUE(text == big);
    ASSERT_EQ(reader.ReadToString(reader.Entries()[2], text), zip::Error::None);
    EXPECT_EQ(text, "end");
}

// A file opened for reading makes the first write fail. The failure sticks, so the next AddBytes
// and Finish report WriteFailed as well.
TEST(ZipWriter, OutputFailureIsFinal) {
    TempDir dir;
    ASSERT_TRUE(fs::WriteWholeFile(dir / "ro", "x"));
    fs::File readOnly;
    ASSERT_TRUE(readOnly.Open(dir / "ro", fs::File::Mode::Read));
    zip::Writer writer(readOnly, 1);
    EXPECT_EQ(writer.AddBytes("a", "data", kWhen), zip::Error::WriteFailed);
    EXPECT_EQ(writer.AddBytes("b", "data", kWhen), zip::Error::WriteFailed);
    EXPECT_EQ(writer.Finish(), zip::Error::WriteFailed);
}

// Names that could reach outside the target folder, or open a device instead of a file.
TEST(ZipNames, SafeFlatNames) {
    // A safe name is one component with no slash, backslash, drive or stream colon, and no
    // trailing dot or space. It must also not be a device name such as CON, NUL, AUX, COMn or
    // LPTn, whether bare, with an extension or followed by spaces. "COM0", "COM10" and
    // "CONFIG.SYS" pass. Of the four two-byte sequences after COM or LPT, three count as device
    // digits and the fourth does not.
    const std::pair<const char*, bool> cases[] = {
        {"visetup.ini", true},
        {"0", true},
        {"L(Default).rtf", true},
        {"fran\xc3\xa7"
         "aisvi.lng",
         true},
        {"a..b", true},
        {".hidden", true},
        {"CONFIG.SYS", true},
        {"COM10", true},
        {"", false},
        {".", false},
        {"..", false},
        {"...", false},
        {"../x", false},
        {"..\\x", false},
        {"/etc/passwd", false},
        {"\\x", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:x", false},
        {"C:\\x", false},
        {"file:stream", false},
        {"con", false},
        {"NUL.txt", false},
        {"com1", false},
        {"LPT9.dat", false},
        {"aux ", false},
        {"a.txt.", false},
        {"a.txt ", false},
        {"a.txt. .", false},
        {"Englishvi.lng::$DATA", false},
        {"COM\xC2\xB9", false},
        {"lpt\xC2\xB3.txt", false},
        {"COM\xC2\xB2 .log", false},
        {"COM\xC2\xB4", true},
        {"COM0", true},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(zip::IsSafeFlatName(name), safe) << name;
    // The explicit length keeps the embedded NUL inside the view, where a plain char pointer would
    // stop at it. Such a name is refused.
    EXPECT_FALSE(zip::IsSafeFlatName(std::string_view("a\0b", 3)));
}

// An archive naming an unsafe entry is refused before anything is written.
TEST(ZipReader, ExtractAllRefusesUnsafeNamesAndWritesNothing) {
    // The placeholder has the same length as the unsafe name. Patching it at local +30 and central
    // +46 therefore keeps every offset and size in the archive valid.
    for (const std::string evil : {"../x.txt", "..\\x.txt", "/x.txt", "C:x.txt", "sub/x.txt"}) {
        SCOPED_TRACE(evil);
        TempDir dir;
        const std::string safeName(evil.size(), 'q');
        std::string archive = WriteArchive(dir / "a.zip", {{"good.txt", "fine"}, {safeName, "evil"}});
        Layout l = Parse(archive);
        archive.replace(l.local[1] + 30, evil.size(), evil);
        archive.replace(l.central[1] + 46, evil.size(), evil);
        ASSERT_TRUE(fs::WriteWholeFile(dir / "a.zip", archive));
        const std::string out = dir / "out";
        ASSERT_TRUE(fs::CreateDirectoryOne(out));

        zip::Reader reader;
        ASSERT_EQ(reader.Open(dir / "a.zip"), zip::Error::None);
        // Open accepts the archive. ExtractAll checks every name before writing anything, so
        // "good.txt", the first entry, must not appear. ErrorEntry reports the offending name.
        EXPECT_EQ(reader.ExtractAll(out), zip::Error::UnsafeName);
        EXPECT_EQ(reader.ErrorEntry(), evil);
        EXPECT_FALSE(fs::FileExists(out + TempDir::kSep + "good.txt"));
        EXPECT_FALSE(fs::FileExists(dir / "x.txt"));
    }
}

// Each kind of damage gives its error; nothing crashes, and a failed extraction leaves no file.
TEST(ZipReader, DamagedArchives) {
    TempDir dir;
    const std::string data = MixedData(200000, 4);
    const std::string good = WriteArchive(dir / "good.zip", {{"a.txt", "short text"}, {"b.bin", data}});
    ASSERT_FALSE(good.empty());
    const Layout l = Parse(good);
    // Entry 1 is the 200000-byte "b.bin", whose compressed data is long enough for every patch
    // below.
    const size_t b = 1;  // the entry most cases damage
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        zip::Error open;     // from Open
        zip::Error extract;  // from extracting entry b, when Open succeeds
    };
    // Local header fields sit at +6 flags, +8 method, +14 CRC, +18 compressed size, +22
    // uncompressed size and +30 name. Central fields sit at +8 flags, +10 method, +16 CRC, +20 and
    // +24 sizes, +28 name length and +42 local offset. End record fields sit at +4 disk, +8 and
    // +10 entry counts, +12 directory size and +16 directory offset.
    const Case cases[] = {
        {"no damage", [](std::string&) {}, zip::Error::None, zip::Error::None},
        {"wrong CRC in both headers",
         [&](std::string& s) {
             // With both CRCs changed the headers agree, so Open succeeds and only the data check
             // fails.
             Put32(s, l.local[b] + 14, 1234);
             Put32(s, l.central[b] + 16, 1234);
         },
         zip::Error::None, zip::Error::CrcMismatch},
        {"uncompressed size too small",
         [&](std::string& s) {
             Put32(s, l.local[b] + 22, 100);
             Put32(s, l.central[b] + 24, 100);
         },
         zip::Error::None, zip::Error::SizeMismatch},
        {"uncompressed size too large",
         [&](std::string& s) {
             Put32(s, l.local[b] + 22, 300000);
             Put32(s, l.central[b] + 24, 300000);
         },
         zip::Error::None, zip::Error::SizeMismatch},
        {"compressed size too small",
         [&](std::string& s) {
             // Ten bytes short of the real compressed size, the deflate stream is cut before its
             // end.
             uint32_t c = Get32(s, l.central[b] + 20) - 10;
             Put32(s, l.local[b] + 18, c);
             Put32(s, l.central[b] + 20, c);
         },
         zip::Error::None, zip::Error::Damaged},
        {"compressed size beyond the data",
         [&](std::string& s) {
             Put32(s, l.local[b] + 18, 0x7FFFFFFF);
             Put32(s, l.central[b] + 20, 0x7FFFFFFF);
         },
         zip::Error::Damaged, zip::Error::None},
        {"local CRC disagrees", [&](std::string& s) { Put32(s, l.local[b] + 14, 7); }, zip::Error::None,
         zip::Error::Damaged},
        {"local size disagrees", [&](std::string& s) { Put32(s, l.local[b] + 22, 7); }, zip::Error::None,
         zip::Error::Damaged},
        {"local method disagrees", [&](std::string& s) { Put16(s, l.local[b] + 8, 0); }, zip::Error::None,
         zip::Error::Damaged},
        {"local name disagrees", [&](std::string& s) { s[l.local[b] + 30] = 'X'; }, zip::Error::None,
         zip::Error::Damaged},
        {"local signature broken", [&](std::string& s) { s[l.local[b]] = 'Q'; }, zip::Error::None, zip::Error::Damaged},
        {"local header offset beyond the end", [&](std::string& s) { Put32(s, l.central[b] + 42, 0x70000000); },
         zip::Error::Damaged, zip::Error::None},
        {"local header offset into the directory",
         [&](std::string& s) { Put32(s, l.central[b] + 42, static_cast<uint32_t>(l.directory)); }, zip::Error::Damaged,
         zip::Error::None},
        {"directory offset beyond the end", [&](std::string& s) { Put32(s, l.end + 16, 0x10000000); },
         zip::Error::Damaged, zip::Error::None},
        {"directory size beyond the end", [&](std::string& s) { Put32(s, l.end + 12, 0x10000000); },
         zip::Error::Damaged, zip::Error::None},
        {"more entries than the directory holds",
         [&](std::string& s) {
             Put16(s, l.end + 8, 900);
             Put16(s, l.end + 10, 900);
         },
         zip::Error::Damaged, zip::Error::None},
        {"central signature broken", [&](std::string& s) { s[l.central[b]] = 'Q'; }, zip::Error::Damaged,
         zip::Error::None},
        {"name length beyond the directory", [&](std::string& s) { Put16(s, l.central[b] + 28, 60000); },
         zip::Error::Damaged, zip::Error::None},
        {"no end record", [&](std::string& s) { s[l.end] = 'Q'; }, zip::Error::NotZip, zip::Error::None},
        {"split archive", [&](std::string& s) { Put16(s, l.end + 4, 1); }, zip::Error::Unsupported, zip::Error::None},
        {"ZIP64 marker", [&](std::string& s) { Put32(s, l.end + 16, 0xFFFFFFFF); }, zip::Error::Unsupported,
         zip::Error::None},
        {"ZIP64 size", [&](std::string& s) { Put32(s, l.central[b] + 24, 0xFFFFFFFF); }, zip::Error::Unsupported,
         zip::Error::None},
        {"ZIP64 sizes in the local header",
         [&](std::string& s) {
             Put32(s, l.local[b] + 18, 0xFFFFFFFF);
             Put32(s, l.local[b] + 22, 0xFFFFFFFF);
         },
         zip::Error::None, zip::Error::Unsupported},
        {"encrypted", [&](std::string& s) { Put16(s, l.central[b] + 8, 1); }, zip::Error::Unsupported,
         zip::Error::None},
        {"encrypted in the local header only", [&](std::string& s) { Put16(s, l.local[b] + 6, 1); }, zip::Error::None,
         zip::Error::Unsupported},
        {"method BZIP2", [&](std::string& s) { Put16(s, l.central[b] + 10, 12); }, zip::Error::Unsupported,
         zip::Error::None},
        {"stored with two sizes", [&](std::string& s) { Put16(s, l.central[b] + 10, 0); }, zip::Error::Damaged,
         zip::Error::None},
        {"stored data read as stored",
         [&](std::string& s) {
             // Both headers now say stored with equal sizes, so the raw deflate bytes are copied
             // out as data and only the CRC catches it.
             Put16(s, l.central[b] + 10, 0);
             Put16(s, l.local[b] + 8, 0);
             uint32_t c = Get32(s, l.central[b] + 20);
             Put32(s, l.central[b] + 24, c);
             Put32(s, l.local[b] + 22, c);
         },
         zip::Error::None, zip::Error::CrcMismatch},
        {"deflate data garbled",
         [&](std::string& s) {
             // Offset 40 is 5 bytes into the deflate stream: 30 header bytes plus the 5-byte name
             // "b.bin" end at 35.
             for (size_t i = 0; i < 64; ++i) s[l.local[b] + 40 + i] = static_cast<char>(0xFF);
         },
         zip::Error::None, zip::Error::Damaged},
        {"empty file", [](std::string& s) { s.clear(); }, zip::Error::NotZip, zip::Error::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string archive = good;
        c.damage(archive);
        ASSERT_TRUE(Overwrite(dir / "bad.zip", archive));
        zip::Reader reader;
        ASSERT_EQ(reader.Open(dir / "bad.zip"), c.open);
        // Cases where Open fails have None in their extract column, and that value is never used.
        if (c.open != zip::Error::None) continue;
        const std::string target = dir / "out.bin";
        EXPECT_EQ(reader.ExtractToFile(reader.Entries()[b], target), c.extract);
        // The target exists only on success, so every failed extraction must remove its partial
        // file.
        EXPECT_EQ(fs::FileExists(target), c.extract == zip::Error::None);
        std::string text;
        EXPECT_EQ(reader.ReadToString(reader.Entries()[b], text), c.extract);
        if (c.extract == zip::Error::None) {
            EXPECT_TRUE(text == data);
        }
        // Removing the target keeps the next case's FileExists check from seeing this case's file.
        fs::RemoveFile(target);
    }
}

// A cut archive is never read as whole: either Open fails or a truncated entry does.
TEST(ZipReader, TruncatedAtEveryPlace) {
    TempDir dir;
    const std::vector<Item> items = {{"a", MixedData(3000, 1)}, {"b", MixedData(5000, 2)}};
    const std::string good = WriteArchive(dir / "g.zip", items);
    // Every 7th prefix, from the empty file up to one byte short of whole, must fail to open.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        ASSERT_TRUE(Overwrite(dir / "cut.zip", good.substr(0, cut)));
        zip::Reader reader;
        if (reader.Open(dir / "cut.zip") != zip::Error::None) continue;
        ADD_FAILURE() << "a cut at " << cut << " opened";
    }
    // Cutting inside the data but keeping the records (an archive region given too short).
    zip::Reader reader;
    ASSERT_TRUE(fs::WriteWholeFile(dir / "g.zip", good));
    // One reader is reopened for both lengths. A region of 100 bytes and one 23 bytes short of the
    // archive must both be refused.
    for (uint64_t length : {uint64_t{100}, uint64_t{good.size() - 23}}) {
        EXPECT_NE(reader.Open(dir / "g.zip", 0, length), zip::Error::None);
    }
}

// Random damage with a fixed seed: the reader never crashes or hangs, and whatever it extracts
// successfully is exactly what was stored.
TEST(ZipReader, RandomDamageNeverYieldsWrongData) {
    TempDir dir;
    const std::vector<Item> items = {{"one.txt", MixedData(3000, 11)},
                                     {"two.bin", MixedData(9000, 12)},
                                     {"three", ""},
                                     {"four", std::string(5000, 'k')}};
    const std::string good = WriteArchive(dir / "g.zip", items);
    // The fixed seed makes the 3000 rounds the same on every run.
    std::mt19937 rng(20240517);
    int opened = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string archive = good;
        // Four kinds of damage: one byte XORed with a nonzero mask so it always changes, four
        // random bytes overwritten, 1 to 8 bytes erased, or 1 to 8 copies of one byte inserted.
        switch (rng() % 4) {
            case 0: archive[rng() % archive.size()] ^= static_cast<char>(1 + rng() % 255); break;
            case 1:
                for (int i = 0; i < 4; ++i) archive[rng() % archive.size()] = static_cast<char>(rng());
                break;
            case 2: archive.erase(rng() % archive.size(), 1 + rng() % 8); break;
            case 3: archive.insert(rng() % archive.size(), std::string(1 + rng() % 8, static_cast<char>(rng()))); break;
        }
        ASSERT_TRUE(Overwrite(dir / "m.zip", archive));
        zip::Reader reader;
        if (reader.Open(dir / "m.zip") != zip::Error::None) continue;
        ++opened;
        for (const zip::EntryInfo& e : reader.Entries()) {
            std::string text;
            if (reader.ReadToString(e, text) != zip::Error::None) continue;
            auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.name == e.name; });
            // A successful read must carry one of the original names and exactly that item's data.
            // Failed reads are allowed.
            ASSERT_NE(it, items.end()) << "round " << round << ": a damaged name read successfully";
            ASSERT_TRUE(text == it->data) << "round " << round << ": wrong data for " << e.name;
        }
    }
    // At least one damaged archive must open, so the extraction checks above actually run.
    EXPECT_GT(opened, 0);
}

TEST(ZipReader, ReadToStringRespectsItsLimit) {
    TempDir dir;
    WriteArchive(dir / "a.zip", {{"a", std::string(5000, 'a')}});
    zip::Reader reader;
    ASSERT_EQ(reader.Open(dir / "a.zip"), zip::Error::None);
    std::string text;
    // The limit is inclusive: a 5000-byte entry is refused with 4999 and read with 5000.
    EXPECT_EQ(reader.ReadToString(reader.Entries()[0], text, 4999), zip::Error::TooLarge);
    EXPECT_EQ(reader.ReadToString(reader.Entries()[0], text, 5000), zip::Error::None);
    EXPECT_EQ(reader.Open(dir / "missing.zip"), zip::Error::OpenFailed);
}

TEST(ZipReader, CancelRemovesThePartialFile) {
    TempDir dir;
    WriteArchive(dir / "a.zip", {{"a", MixedData(500000, 1)}});
    zip::Reader reader;
    ASSERT_EQ(reader.Open(dir / "a.zip"), zip::Error::None);
    // Returning false once 100000 bytes are done cancels the 500000-byte entry partway through.
    reader.onProgress = [](uint64_t done) { return done < 100000; };
    EXPECT_EQ(reader.ExtractToFile(reader.Entries()[0], dir / "out"), zip::Error::Cancelled);
    EXPECT_FALSE(fs::FileExists(dir / "out"));
    // A target in a missing folder cannot be created, which gives WriteFailed.
    EXPECT_EQ(reader.ExtractToFile(reader.Entries()[0], dir / "no-such-folder" + TempDir::kSep + "out"),
              zip::Error::WriteFailed);
}

// DOS times: local fields packed with halved seconds, clamped to the format's range; a file's time
// set from a DOS time reads back unchanged.
TEST(ZipTime, DosDateTimeFields) {
    struct Case {
        int y, mo, d, h, mi, s;
        uint16_t date, time;
    };
    // The date is packed as (year - 1980) << 9 | month << 5 | day, and the time as hour << 11 |
    // minute << 5 | seconds / 2. For 13:45:31 the seconds field is 15. A year before 1980 clamps
    // to 1980-01-01 00:00:00. A year beyond the 7-bit range clamps to year field 127, December 31,
    // 23:59:58.
    const Case cases[] = {
        {1980, 1, 1, 0, 0, 0, 0x0021, 0x0000},
        {2024, 5, 17, 13, 45, 31, static_cast<uint16_t>((44 << 9) | (5 << 5) | 17),
         static_cast<uint16_t>((13 << 11) | (45 << 5) | 15)},
        {1970, 1, 1, 0, 0, 0, 0x0021, 0x0000},
        {2200, 1, 1, 0, 0, 0, static_cast<uint16_t>((127 << 9) | (12 << 5) | 31),
         static_cast<uint16_t>((23 << 11) | (59 << 5) | 29)},
    };
    for (const Case& c : cases) {
        zip::DosDateTime t = zip::MakeDosDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.date, c.date) << c.y;
        EXPECT_EQ(t.time, c.time) << c.y;
    }
    TempDir dir;
    ASSERT_TRUE(fs::WriteWholeFile(dir / "f", "x"));
    // The three times are set on the file and read back, and both DOS fields must match exactly.
    for (zip::DosDateTime when :
         {zip::MakeDosDateTime(2001, 2, 3, 4, 5, 6), zip::MakeDosDateTime(2023, 7, 1, 23, 59, 58),
          zip::MakeDosDateTime(1999, 12, 31, 12, 0, 0)}) {
        ASSERT_TRUE(zip::SetFileDosDateTime(dir / "f", when));
        auto back = zip::FileDosDateTime(dir / "f");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->date, when.date);
        EXPECT_EQ(back->time, when.time);
    }
    EXPECT_FALSE(zip::FileDosDateTime(dir / "missing").has_value());

    // Through the handle that wrote the file: the time survives the close.
    zip::DosDateTime when = zip::MakeDosDateTime(2010, 6, 7, 8, 9, 10);
    fs::File file;
    ASSERT_TRUE(file.Open(dir / "g", fs::File::Mode::CreateWrite));
    ASSERT_TRUE(file.Write("data", 4));
    // The time is set through the open handle before Close, and the check that follows shows the
    // close does not replace it with the write time.
    ASSERT_TRUE(zip::SetFileDosDateTime(file, when));
    file.Close();
    auto back = zip::FileDosDateTime(dir / "g");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->date, when.date);
    EXPECT_EQ(back->time, when.time);
    // The handle is closed, so setting a time through it fails.
    EXPECT_FALSE(zip::SetFileDosDateTime(file, when)) << "a closed file";
}

// Find gives the first entry of a name in archive order, whatever the names' order, and nothing for
// a name no entry has; an archive opened later is searched afresh.
TEST(ZipReader, FindByName) {
    TempDir dir;
    ASSERT_FALSE(WriteArchive(dir / "a.zip", {{"b", "1"}, {"a", "2"}, {"10", "3"}, {"9", "5"}}).empty());
    zip::Reader reader;
    ASSERT_EQ(reader.Open(dir / "a.zip"), zip::Error::None);
    // Entries are written in the order b, a, 10, 9. Finding "9" at index 3, although "10" sorts
    // before "9" as text, shows the lookup does not depend on sorted names.
    EXPECT_EQ(reader.Find("9"), &reader.Entries()[3]);
    // Two entries of one name: the first entry's name "b" patched into "a", the second's.
    std::string bytes = *fs::ReadWholeFile(dir / "a.zip");
    // Each central record has its name at +46 and each local header at +30. Since the names are
    // one character long, turning "b" into "a" changes no offsets or lengths.
    for (size_t at = 0; (at = bytes.find("PK", at)) != std::string::npos; at += 2) {
        if (bytes.compare(at, 4, "PK\x01\x02") == 0 && bytes[at + 46] == 'b') bytes[at + 46] = 'a';
        if (bytes.compare(at, 4, "PK\x03\x04") == 0 && bytes[at + 30] == 'b') bytes[at + 30] = 'a';
    }
    ASSERT_TRUE(fs::WriteWholeFile(dir / "dup.zip", bytes));
    // The same reader is reopened, and Find must search the new entries, not those of a.zip.
    ASSERT_EQ(reader.Open(dir / "dup.zip"), zip::Error::None);
    struct Case {
        const char* name;
        int index;  // -1: not found
    };
    // "a" must give index 0, the first of the two entries. "b" no longer exists. "", "1" (a prefix
    // of "10") and "aa" match nothing, so names must match exactly.
    for (const Case& c : std::vector<Case>{{"a", 0}, {"10", 2}, {"9", 3}, {"b", -1}, {"", -1}, {"1", -1}, {"aa", -1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reader.Find(c.name), c.index < 0 ? nullptr : &reader.Entries()[static_cast<size_t>(c.index)]);
    }
}

}  // namespace
