// Start-up extraction on packages made by the assembler: the trailer scan, the block copy and the
// unpacking, and every damaged form ending in its fatal-error code without writing outside the
// new temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/Exit.h"
#include "engine/core/Extraction.h"
#include "shared/fs/FileIo.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace testing_support;

namespace {

// Builds a well-formed package: the filler engine image, a setup archive holding visetup.ini and
// one language file, then a data file named "0". Every other test here derives its unusual or
// damaged package from this one.
PackageAssembler Sample() {
    PackageAssembler a(FillerEngineImage());
    a.SetupIni("[Setup]\r\nAppName=Sample\r\n").AddSetupFile("Englishvi.lng", "[Title]\r\n0=Sample Setup\r\n");
    a.AddDataFile("0", "payload");
    return a;
}

// The folder exists before the extraction, as the start-up creates it.
struct Attempt {
    TempDir dir;
    // Members initialize in declaration order, so dir is constructed before folder is built from
    // it; swapping the two fields would read an unconstructed TempDir.
    std::string folder = dir / "VITMP7";
    // -1 means no extraction ran, because the ASSERT in Extract returns from that helper before
    // the code is set.
    int code = -1;
    Attempt() { fs::CreateDirectoryOne(folder); }
};

// Writes the package as setup.exe directly in the temporary root, beside the folder, so later
// checks can see whether anything else appeared in that root.
void Extract(const PackageAssembler& assembler, Attempt& run) {
    std::string package = run.dir / "setup.exe";
    ASSERT_TRUE(assembler.WriteTo(package));
    run.code = ExtractSetupArchive(package, run.folder);
}

}  // namespace

TEST(Extraction, UnpacksTheSetupArchiveIntoTheNewFolder) {
    Attempt run;
    Extract(Sample(), run);
    ASSERT_EQ(run.code, 0);
    EXPECT_TRUE(fs::FileExists(JoinPath(run.folder, "visetup.ini")));
    EXPECT_EQ(fs::ReadWholeFile(JoinPath(run.folder, "Englishvi.lng")).value_or(""), "[Title]\r\n0=Sample Setup\r\n");
    EXPECT_TRUE(fs::FileExists(JoinPath(run.folder, "visetup.zip")));  // stays until the clean-up
    EXPECT_FALSE(fs::FileExists(JoinPath(run.folder, "0")));           // the data archive is not touched
}

TEST(Extraction, SignatureAfterTheTrailerAndExactBlockMultiplesStillWork) {
    Attempt signed_;
    // 6113 bytes follow the real trailer, and 13 of them have the trailer's form with value 1. The
    // expected 0 shows the scan passes over that value, as the first damaged case below also
    // requires.
    Extract(Sample().AppendAfterTrailer(std::string(6000, 'S') + "ZYX0000000001" + std::string(100, 'x')), signed_);
    EXPECT_EQ(signed_.code, 0);

    // A setup archive of exactly k * 2048 bytes: the last full block is followed by an empty read.
    PackageAssembler whole = Sample().SetupArchiveMultipleOf(kCopyBlockSize);
    // The bytes are built here and the same assembler is written by Extract, so the expected
    // archive can be cut out of this copy.
    std::string bytes = whole.Build();
    ASSERT_EQ(whole.SetupArchiveLength() % kCopyBlockSize, 0u);
    Attempt exact;
    Extract(whole, exact);
    ASSERT_EQ(exact.code, 0);
    // The setup archive lies directly before the 13-byte trailer. For example, a 500000-byte
    // package with a 4096-byte archive gives a slice that starts at 495891.
    std::string archive = bytes.substr(bytes.size() - 13 - whole.SetupArchiveLength(), whole.SetupArchiveLength());
    EXPECT_EQ(fs::ReadWholeFile(JoinPath(exact.folder, "visetup.zip")).value_or(""), archive);
    // Its presence shows the archive was unpacked after the copy, not only written out as
    // visetup.zip.
    EXPECT_TRUE(fs::FileExists(JoinPath(exact.folder, "pad.bin")));
}

TEST(Extraction, DamagedPackagesEndWithTheirCodes) {
    // Errors found while reading the trailer end in kCorrupted. A trailer that parses, but whose
    // length does not fit the file or does not give a valid archive, ends in kExtractFailed.
    struct Case {
        const char* what;
        PackageAssembler package;
        int code;
    } cases[] = {
        {"trailer value 1 is skipped", Sample().ReplaceTrailer("ZYX0000000001"), exitcode::kCorrupted},
        {"trailer not digits", Sample().ReplaceTrailer("ZYX00000abcde"), exitcode::kCorrupted},
        {"trailer cut off", Sample().TruncateBy(5), exitcode::kCorrupted},
        {"no marker at all", Sample().ReplaceTrailer("XYZ0000000100"), exitcode::kCorrupted},
        {"file too short", PackageAssembler(FillerEngineImage(1000)), exitcode::kCorrupted},
        {"length before the file start", Sample().ReplaceTrailer("ZYX2000000000"), exitcode::kExtractFailed},
        {"negative length", Sample().ReplaceTrailer("ZYX-000000100"), exitcode::kExtractFailed},
        {"zero length", Sample().ReplaceTrailer("ZYX0000000000"), exitcode::kExtractFailed},
        {"length too short for the archive", Sample().ReplaceTrailer("ZYX0000000040"), exitcode::kExtractFailed},
        {"setup archive is not a ZIP", PackageAssembler(FillerEngineImage()).RawSetupArchive(std::string(3000, 'g')),
         exitcode::kExtractFailed},
    };
    // Each case gets its own Attempt, so files left by one case cannot affect the next.
    for (Case& c : cases) {
        Attempt run;
        Extract(c.package, run);
        EXPECT_EQ(run.code, c.code) << c.what;
    }
}

TEST(Extraction, EntryNamesThatWouldLeaveTheFolderAreRefused) {
    // The list covers parent steps, rooted paths, drive paths and a subfolder. Even "sub/x.txt",
    // which would stay inside the folder, is refused.
    for (const char* name :
         {"../escape.txt", "..\\escape.txt", "/tmp/escape.txt", "C:\\escape.txt", "sub/x.txt", ".."}) {
        Attempt run;
        Extract(PackageAssembler(FillerEngineImage())
                    .RawSetupArchive(RawStoredZip({{"visetup.ini", "[Setup]\r\n"}, {name, "evil"}})),
                run);
        EXPECT_EQ(run.code, exitcode::kExtractFailed) << name;
        EXPECT_FALSE(fs::FileExists(run.dir / "escape.txt")) << name;
        // visetup.ini comes first in the ZIP but is still not written, so every name is checked
        // before any entry is written.
        EXPECT_FALSE(fs::FileExists(JoinPath(run.folder, "visetup.ini"))) << name;  // refused before writing
    }
}

TEST(Extraction, UnreadablePackageAndUnwritableFolder) {
    Attempt missing;
    // A package that cannot be opened gives kAccessDenied rather than a corruption code.
    EXPECT_EQ(ExtractSetupArchive(missing.dir / "none.exe", missing.folder), exitcode::kAccessDenied);

    Attempt gone;
    // The parent of this folder was never created, because Attempt created only the default
    // folder.
    gone.folder = JoinPath(gone.dir / "missing", "VITMP1");
    Extract(Sample(), gone);
    EXPECT_EQ(gone.code, exitcode::kTempFolder);
}

TEST(Extraction, RandomDamageGivesADefinedCodeNeverACrash) {
    std::string good = Sample().Build();
    // A fixed seed makes every round the same on each run, so a failing round can be repeated.
    std::mt19937 random(20261213);
    for (int round = 0; round < 60; ++round) {
        std::string bytes = good;
        // Damage the region after the engine image: archives, trailer, or append noise.
        size_t from = 400000;
        int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) bytes[from + random() % (bytes.size() - from)] = static_cast<char>(random());
        // Every fifth round also cuts the file somewhere in the damaged region, and every seventh
        // appends up to 4999 copies of one byte.
        if (round % 5 == 0) bytes.resize(from + random() % (bytes.size() - from));
        if (round % 7 == 0) bytes += std::string(random() % 5000, static_cast<char>(random()));
        Attempt run;
        std::string package = run.dir / "setup.exe";
        ASSERT_TRUE(fs::WriteWholeFile(package, bytes));
        int code = ExtractSetupArchive(package, run.folder);
        EXPECT_TRUE(code == 0 || code == exitcode::kCorrupted || code == exitcode::kExtractFailed)
            << round << ": " << code;
        // Nothing may appear in the temporary root besides the package and the extraction folder,
        // whatever code the round gave.
        if (fs::DirectoryExists(run.folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(run.dir.Path()))
                EXPECT_TRUE(entry.path().filename() == "setup.exe" || entry.path().filename() == "VITMP7")
                    << entry.path();
        }
    }
}
