// The typed configuration reader: defaults for absent and malformed keys, list sections with their
// field counts, the [Files] value rules and the "DataSens" unscrambling.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/SetupConfig.h"
#include "shared/package/Scramble.h"
#include "shared/text/Text.h"

using namespace engine;
namespace keys = setupkeys;

namespace {
// Builds the configuration from literal INI text through IniDocument::Parse, so each test writes
// its input exactly as the file would hold it, with CRLF line ends.
SetupConfig Config(const std::string& ini) { return SetupConfig(ini::IniDocument::Parse(ini)); }
}  // namespace

// The same defaults are expected for an empty document and for one whose keys are present but
// unusable. RunAsAdmin=yes is not an integer, yet it still gives true, which is also the default
// when the key is absent.
TEST(SetupConfig, AbsentOrMalformedKeysGiveTheirDefaults) {
    for (const char* ini : {"",
                            "[Setup]\r\nRunAsAdmin=yes\r\nAllowInstallIfNoSpace=\r\nInstallLevel=x\r\n"
                            "UpdateFrequency=1.5\r\nTotalSize=-3\r\nDataExtractParam=\r\n"}) {
        // The loop runs every expectation against both documents. Only the first one streams the
        // INI text, so a failure there shows which input broke.
        SetupConfig c = Config(ini);
        EXPECT_TRUE(c.Flag(keys::kRunAsAdmin)) << ini;
        EXPECT_TRUE(c.Flag(keys::kAllowInstallIfNoSpace));
        EXPECT_FALSE(c.Flag(keys::kSilentInstall));
        EXPECT_EQ(c.Integer(keys::kInstallLevel), 1);
        // UpdateFrequency=1.5 must not be cut down to 1. The fraction is rejected and the default
        // -1 comes back.
        EXPECT_EQ(c.Integer(keys::kUpdateFrequency), -1);
        // TotalSize=-3 gives 0, so a negative number falls back to the default rather than
        // wrapping into a huge unsigned size.
        EXPECT_EQ(c.Size(keys::kTotalSize), 0u);
        EXPECT_EQ(c.Text(keys::kDefaultLanguage), "English");
        EXPECT_EQ(c.Text(keys::kUninstallFileName), "Uninstall.exe");
        EXPECT_EQ(c.Text(keys::kCustomComboDefItem), "-1");
        EXPECT_EQ(c.Text(keys::kFontName), "Verdana");
        // A Windows name with no key of its own in [Setup] is not allowed.
        EXPECT_FALSE(c.WindowsAllowed("Windows 10"));
    }
    // A key that is present keeps its value, even an empty text.
    EXPECT_EQ(Config("[Setup]\r\nDataExtractParam=\r\n").Text(keys::kDataExtractParam), "");
    // Compared with the line above, presence alone decides for text keys: only a missing
    // DataExtractParam yields the default extraction parameters.
    EXPECT_EQ(Config("").Text(keys::kDataExtractParam), "-o\"<InstallDir>\" -aoa");
}

TEST(SetupConfig, ValuesAreReadWithTheirTypes) {
    // The section names and "fontname" are lower case here, so lookups ignore the case of sections
    // and keys. FontName is found in [gui]. VIDataFileSize lies above the 32-bit range, so it
    // checks that Size keeps the full value.
    SetupConfig c = Config(
        "[setup]\r\nSilentInstall=2\r\nRunAsAdmin=0\r\nInstallLevel=-3\r\nVIDataFileSize=4294967296\r\n"
        "Windows 11=1\r\n[gui]\r\nfontname=Tahoma\r\n");
    EXPECT_TRUE(c.Flag(keys::kSilentInstall));  // any integer other than 0
    EXPECT_FALSE(c.Flag(keys::kRunAsAdmin));
    EXPECT_EQ(c.Integer(keys::kInstallLevel), -3);
    EXPECT_EQ(c.Size(keys::kVIDataFileSize), 4294967296u);
    // "windows 11" matches the key "Windows 11", so Windows names are also compared without regard
    // to case.
    EXPECT_TRUE(c.WindowsAllowed("windows 11"));
    EXPECT_EQ(c.Text(keys::kFontName), "Tahoma");
}

// Records are split at "*?" and kept only with the section's field count. In [Registry], A and C
// have seven fields; B loses its empty last field and is dropped. The lone [Others] record has a
// wrong count, so the list is empty.
TEST(SetupConfig, ListRecordsWithAnotherFieldCountAreIgnored) {
    SetupConfig c = Config(
        "[Registry]\r\n"
        "0=HKCU\\Software\\A*?v*?REG_SZ*?d*?Yes*?Yes*?Default\r\n"
        "1=HKCU\\Software\\B*?v*?REG_SZ*?d*?Yes*?Yes*?\r\n"  // empty last field disappears
        "x=HKCU\\Software\\C*?v*?REG_SZ*?d*?No*?No*?64-bit\r\n"
        "[Others]\r\n0=Font*?<Fonts>\\a.ttf*?Yes*?extra\r\n");
    std::vector<Record> r = c.List(keys::kRegistry);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].key, "0");
    // The non-numeric key "x" is still read here, unlike in the numbered sections tested below.
    EXPECT_EQ(r[1].key, "x");  // file order, whatever the key
    EXPECT_EQ(r[1].fields[6], "64-bit");
    EXPECT_TRUE(c.List(keys::kOthers).empty());
    // A section missing from the file gives an empty list, not an error.
    EXPECT_TRUE(c.List(keys::kShortcuts).empty());
}

// These sections are read by looking up "0", "1", ... up to the number of keys present. Here there
// are three keys, so 0, 1 and 2 are tried: 2 does not exist and 5 is never reached. Records come
// out in number order, <A> before <B>, although the file lists 1 first.
TEST(SetupConfig, NumberedSectionsAreReadByNumberUpToTheirKeyCount) {
    SetupConfig c = Config(
        "[Variables]\r\n1=<B>*?*?*?STRING*?b*?Default\r\n0=<A>*?*?*?STRING*?a*?Default\r\n"
        "5=<Late>*?*?*?STRING*?z*?Default\r\n"
        "[Components]\r\n0=Main*?desc*?$AllFiles*?10*?No*?Yes\r\n1=Docs*?desc*?$AddonFiles*?*?Yes\r\n"
        "2=Bad*?x\r\n");
    std::vector<Record> vars = c.List(keys::kVariables);
    ASSERT_EQ(vars.size(), 2u);  // three keys: numbers 0..2 are read, "5" is beyond
    EXPECT_EQ(vars[0].fields[0], "<A>");
    EXPECT_EQ(vars[1].fields[0], "<B>");

    // "Docs" has five fields, one short of six, and is kept with an empty sixth field. "Bad" has
    // two fields and is dropped.
    std::vector<Record> comps = c.List(keys::kComponents);
    ASSERT_EQ(comps.size(), 2u);
    EXPECT_EQ(comps[1].fields.size(), 6u);  // a missing last field is tolerated
    EXPECT_EQ(comps[1].fields[3], "");
    EXPECT_EQ(comps[1].fields[4], "Yes");
    EXPECT_EQ(comps[1].fields[5], "");
}

// A [Files] value is split at its first "?" into a destination and exactly two digits. The first
// digit is the if-exists mode and the second the uninstall flag: "?30" gives mode 3 and no
// uninstall, "?01" gives mode 0 with uninstall. A missing suffix, one digit or three digits make
// the entry rejected.
TEST(SetupConfig, FilesValueRules) {
    struct Case {
        const char* value;
        bool kept;
        const char* destination;
        int mode;
        bool uninstall;
    } cases[] = {
        {"<InstallDir>\\Docs\\a.txt?11", true, "<InstallDir>\\Docs\\a.txt", 1, true},
        {"<InstallDir>\\b.txt?30", true, "<InstallDir>\\b.txt", 3, false},
        {"<InstallDir>\\c.txt?x1", true, "<InstallDir>\\c.txt", 1, true},  // non-digit reads as overwrite
        {"<InstallDir>\\Sub\\?01", true, "<InstallDir>\\Sub\\", 0, true},
        {"<InstallDir>\\d.txt", false, "", 0, false},
        {"<InstallDir>\\e.txt?1", false, "", 0, false},
        {"<InstallDir>\\f.txt?111", false, "", 0, false},
        {"<InstallDir>\\what?.txt?11", false, "", 0, false},  // split at the first "?"
    };
    for (const Case& c : cases) {
        FileEntry e;
        // ASSERT stops the test on a wrong kept/rejected result. Rejected entries are not
        // inspected, because nothing is expected of their fields.
        ASSERT_EQ(ParseFileValue(c.value, e), c.kept) << c.value;
        if (!c.kept) continue;
        EXPECT_EQ(e.destination, c.destination);
        EXPECT_EQ(e.ifExistsMode, c.mode);
        EXPECT_EQ(e.uninstall, c.uninstall);
    }
    FileEntry folder;
    // A destination ending in a backslash is taken as a folder.
    ASSERT_TRUE(ParseFileValue("<InstallDir>\\Sub\\?11", folder));
    EXPECT_TRUE(folder.IsFolder());
}

// TotalFiles=5 means keys 0 to 4 are looked up. Key 1 is dropped because its file name is the
// uninstaller's, matched despite "<INSTALLDIR>" and "remove.exe" differing in case. Key 5 is
// beyond the count, "02" is not taken as 2, and the gaps at 2 and 4 are skipped.
TEST(SetupConfig, FilesAreReadBelowTotalFilesSkippingGapsAndTheUninstaller) {
    SetupConfig c = Config(
        "[Setup]\r\nTotalFiles=5\r\nUninstallFileName=Remove.exe\r\n"
        "[Files]\r\n3=<InstallDir>\\d.txt?11\r\n0=<InstallDir>\\a.txt?11\r\n"
        "1=<INSTALLDIR>\\remove.exe?11\r\n5=<InstallDir>\\beyond.txt?11\r\n"
        "02=<InstallDir>\\padded.txt?11\r\n");
    std::vector<FileEntry> files = c.Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].key, 0);
    EXPECT_EQ(files[1].key, 3);
}

TEST(SetupConfig, HugeTotalFilesCostsNothing) {
    // The count is far beyond the int range, yet the only present key, 7, must still be returned,
    // on both calls to Files().
    SetupConfig c = Config("[Setup]\r\nTotalFiles=9000000000000\r\n[Files]\r\n7=<InstallDir>\\a?11\r\n");
    ASSERT_EQ(c.Files().size(), 1u);
    EXPECT_EQ(c.Files()[0].key, 7);
}

TEST(SetupConfig, DataSensFieldsAreUnscrambledAfterSplitting) {
    // The builder's side: scramble the sensitive fields, then join the record.
    std::vector<std::string> command{
        "<InstallDir>\\tool.exe", "/quiet \"<AppData>\"", "Hide", "After Installation", "Yes", "Any", "No"};
    std::vector<std::string> stored = command;
    // Commands scramble fields 0 and 1; Prerequisites scramble fields 1 and 5.
    stored[0] = package::Scramble(stored[0]);
    stored[1] = package::Scramble(stored[1]);
    std::vector<std::string> prereq{"CustomApp", "https://example.com/x.exe",
                                    "Any",       "All conditions must succeed",
                                    "Yes",       "1. File exists|<SysDir>\\x.dll||;"};
    std::vector<std::string> prereqStored = prereq;
    prereqStored[1] = package::Scramble(prereqStored[1]);
    prereqStored[5] = package::Scramble(prereqStored[5]);

    ini::IniDocument doc;
    doc.WriteString("Setup", "DataSens", "1");
    doc.WriteString("Commands", "0", text::JoinRecord(stored));
    doc.WriteString("Prerequisites", "0", text::JoinRecord(prereqStored));
    SetupConfig c(ini::IniDocument::Parse(doc.Serialize()));  // through the file form
    ASSERT_EQ(c.List(keys::kCommands).size(), 1u);
    EXPECT_EQ(c.List(keys::kCommands)[0].fields, command);
    ASSERT_EQ(c.List(keys::kPrerequisites).size(), 1u);
    EXPECT_EQ(c.List(keys::kPrerequisites)[0].fields, prereq);

    // With DataSens=0 the same record comes back still scrambled, so unscrambling depends only on
    // the flag. This document is used directly, without the serialize round trip.
    doc.WriteString("Setup", "DataSens", "0");
    SetupConfig plain(doc);
    EXPECT_EQ(plain.List(keys::kCommands)[0].fields, stored);
}

TEST(SetupConfig, RandomBytesReadWithoutHarm) {
    // The fixed seed 7 makes every failing round repeat exactly. Each of the 200 documents mixes
    // raw bytes with pieces of real syntax, including an overflowing number.
    std::mt19937 random(7);
    const char* pieces[] = {"[Setup]\r\n", "[Files]\r\n", "[Commands]\r\n", "[Components]\r\n",    "*?",
                            "?",           "=",           "\r\n",           "TotalFiles=",         "DataSens=1\r\n",
                            "0=",          "\xff\xfe",    "\xC3",           "99999999999999999999"};
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int i = 0; i < 60; ++i) {
            // About one draw in three appends a raw byte instead of a syntax piece.
            if (random() % 3 == 0)
                bytes += static_cast<char>(random());
            else
                bytes += pieces[random() % (sizeof(pieces) / sizeof(pieces[0]))];
        }
        SetupConfig c = Config(bytes);
        for (const keys::ListSection* s :
             {&keys::kCommands, &keys::kComponents, &keys::kPrerequisites, &keys::kVariables})
            for (const Record& r : c.List(*s)) EXPECT_GE(r.fields.size(), s->fields - 1);
        for (const FileEntry& f : c.Files()) EXPECT_GE(f.key, 0);
        // The results are discarded; these calls only make sure number reading on random input
        // returns.
        c.Integer(keys::kTotalFiles);
        c.Size(keys::kTotalSize);
    }
}
