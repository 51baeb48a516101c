/*
 * Checks the install run's decision rules as pure functions, each test feeding a table of cases
 * and labelling failures with the input. No file system or dialog is involved. DecideExisting and
 * ApplyAnswer are exercised together: the answer from a dialog updates the AnswerForAll value, and
 * the next decision reads it. Other tables cover component skips, progress rounding, file labels,
 * folder prefixes, the newer rule, destination checks, external-data command lines and download
 * names.
 */
#include "engine/actions/InstallRunRules.h"

#include <gtest/gtest.h>

namespace actions {
namespace {

// Unticked components: the special links switch whole groups off, others exclude by substring of
// the upper-cased target; the update checker survives the add-on switch.
TEST(InstallRunRules, ComponentSkips) {
    // "$sourcedir" in lower case still sets skipSourceFiles, so link names match without case. The
    // empty link adds no exclusion, and "docs\" is stored upper-cased.
    ComponentSkips s = SkipsFromUntickedComponents({"$sourcedir", "", "docs\\"});
    EXPECT_TRUE(s.skipSourceFiles);
    EXPECT_FALSE(s.skipAddonFiles);
    EXPECT_EQ(s.exclusions, (std::vector<std::string>{"DOCS\\"}));
    // "$TotalFiles" switches off both groups at once.
    ComponentSkips all = SkipsFromUntickedComponents({"$TotalFiles"});
    EXPECT_TRUE(all.skipSourceFiles && all.skipAddonFiles);

    struct Case {
        std::vector<std::string> links;
        int index;
        const char* target;
        bool skipped;
    } cases[] = {
        {{"$SOURCEDIR"}, 0, "<InstallDir>\\a.txt", true},
        {{"$SOURCEDIR"}, 2, "<InstallDir>\\addon.txt", false},
        {{"$ADDONFILES"}, 2, "<InstallDir>\\addon.txt", true},
        {{"$ADDONFILES"}, 2, "<InstallDir>\\Updater.exe", false},
        {{"$ADDONFILES"}, 1, "<InstallDir>\\a.txt", false},
        {{"$ALLFILES"}, 3, "<InstallDir>\\Updater.exe", false},
        {{"Docs\\"}, 0, "<InstallDir>\\docs\\x.txt", true},
        {{"Docs\\"}, 0, "<InstallDir>\\doc\\x.txt", false},
        {{}, 0, "<InstallDir>\\x", false},
    };
    // With 2 as the third argument, index 0 counts as a source file and indices 2 and 3 as add-on
    // files. Updater.exe is kept under both $ADDONFILES and $ALLFILES. "Docs\" matches
    // "\DOCS\X.TXT" by upper-cased substring, but not "\DOC\X.TXT".
    for (const Case& c : cases)
        EXPECT_EQ(ComponentSkipsEntry(SkipsFromUntickedComponents(c.links), c.index, 2, c.target), c.skipped)
            << c.target;
}

// 12.5 becomes 12 and 37.5 becomes 38, 0.5 becomes 0 and 1.5 becomes 2. A total of 0 gives 0
// rather than dividing by zero, and the last case uses counts beyond 32 bits.
TEST(InstallRunRules, ProgressRoundsHalvesToEven) {
    struct Case {
        uint64_t done, total;
        int percent;
    } cases[] = {{0, 0, 0},
                 {0, 7, 0},
                 {1, 8, 12} /* 12.5 */,
                 {3, 8, 38} /* 37.5 */,
                 {1, 3, 33},
                 {2, 3, 67},
                 {1, 200, 0} /* 0.5 */,
                 {3, 200, 2} /* 1.5 */,
                 {4096, 4096, 100},
                 {5000000000ull, 10000000000ull, 50}};
    for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST(InstallRunRules, FileLabel) {
    EXPECT_EQ(FileLabelText("C:\\Program Files\\Demo\\a.txt"), "C:\\Program Files\\Demo\\a.txt");
    std::string longPath = "C:\\Program Files\\Demo Application\\resources\\images\\large\\picture.png";
    // The 68-character path keeps its first three components and its file name, joined by "\..\".
    EXPECT_EQ(FileLabelText(longPath), "C:\\Program Files\\Demo Application\\..\\picture.png");
    std::string fifty(50, 'x');
    EXPECT_EQ(FileLabelText(fifty), fifty);
    // A 60-character name has no separator to cut at, so it is returned whole.
    std::string noSeparators(60, 'y');
    EXPECT_EQ(FileLabelText(noSeparators), noSeparators);
}

TEST(InstallRunRules, FolderPrefixes) {
    struct Case {
        const char* target;
        std::vector<std::string> folders;
    } cases[] = {
        {"C:\\a\\b\\f.txt", {"C:\\a", "C:\\a\\b"}},
        {"C:\\a\\b\\", {"C:\\a", "C:\\a\\b"}},
        {"C:\\f.txt", {}},
        {"\\\\srv\\share\\a\\f.txt", {"\\\\srv\\share", "\\\\srv\\share\\a"}},
        {"relative", {}},
    };
    // A drive root is never listed as a folder. A trailing backslash gives the same prefixes as a
    // file. A UNC path starts at its share, and a relative path gives none.
    for (const Case& c : cases) EXPECT_EQ(FolderPrefixes(c.target), c.folders) << c.target;
}

// The overwrite table: mode, silent run and the remembered answer give the first decision.
TEST(InstallRunRules, ExistingFileDecision) {
    using D = ExistingDecision;
    using A = AnswerForAll;
    // Mode 0 asks unless a remembered answer or a silent run decides; silent mode 0 compares
    // rather than replacing. Mode 1 replaces even after No to All, mode 2 compares even after Yes
    // to All, and mode 3 always skips. The unlisted mode 7 replaces.
    struct Case {
        int mode;
        bool silent;
        A forAll;
        D decision;
    } cases[] = {
        {0, false, A::None, D::Ask},        {0, false, A::YesToAll, D::Replace},
        {0, false, A::NoToAll, D::Skip},    {0, true, A::None, D::CompareNewer},
        {1, false, A::NoToAll, D::Replace}, {2, false, A::YesToAll, D::CompareNewer},
        {3, false, A::YesToAll, D::Skip},   {3, true, A::None, D::Skip},
        {7, false, A::None, D::Replace},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideExisting(c.mode, c.silent, c.forAll), c.decision) << c.mode << " " << c.silent;
}

// A scripted dialog: Yes to All is remembered and answers later Ask files, No stays local.
TEST(InstallRunRules, AnswersForAllFiles) {
    AnswerForAll forAll = AnswerForAll::None;
    // The return value tells whether this file is replaced: No gives false and changes nothing
    // remembered.
    EXPECT_FALSE(ApplyAnswer(OverwriteAnswer::No, forAll));
    EXPECT_EQ(forAll, AnswerForAll::None);
    EXPECT_TRUE(ApplyAnswer(OverwriteAnswer::YesToAll, forAll));
    EXPECT_EQ(DecideExisting(0, false, forAll), ExistingDecision::Replace);
    EXPECT_EQ(DecideExisting(3, false, forAll), ExistingDecision::Skip);
    EXPECT_FALSE(ApplyAnswer(OverwriteAnswer::NoToAll, forAll));
    EXPECT_EQ(DecideExisting(0, false, forAll), ExistingDecision::Skip);
    EXPECT_EQ(DecideExisting(1, false, forAll), ExistingDecision::Replace);
    // A closed dialog neither replaces nor is checked here for changing the remembered answer.
    EXPECT_FALSE(ApplyAnswer(OverwriteAnswer::Closed, forAll));
}

// "Only if newer": versions decide when both files carry one, otherwise the times.
TEST(InstallRunRules, NewerRule) {
    zip::DosDateTime older = zip::MakeDosDateTime(2020, 1, 1, 12, 0, 0);
    zip::DosDateTime newer = zip::MakeDosDateTime(2021, 6, 1, 8, 30, 0);
    struct Case {
        std::optional<std::string> newVersion, installedVersion;
        std::optional<zip::DosDateTime> installedTime;
        zip::DosDateTime entryTime;
        bool replace;
    } cases[] = {
        {"2.0.0.0", "1.9.9.9", newer, older, true},   // version wins over time
        {"1.0.0.0", "1.0.0.0", older, newer, false},  // equal version is not newer
        {"1.0.0.0", "2.0.0.0", older, newer, false},
        {"2.0.0.0", std::nullopt, older, newer, true},  // one version only: by time
        {std::nullopt, "2.0.0.0", newer, older, false},
        {std::nullopt, std::nullopt, older, older, false},        // same time is not earlier
        {std::nullopt, std::nullopt, std::nullopt, older, true},  // unreadable time counts as earliest
    };
    // The version decides only when both files have one; otherwise the times decide, and equal
    // times do not replace. A missing installed time counts as earliest, so the entry replaces it.
    for (const Case& c : cases) {
        NewerInputs in{c.newVersion, c.installedVersion, c.installedTime, c.entryTime};
        EXPECT_EQ(NewerReplaces(in), c.replace);
    }
    // A DOS time stores seconds in 2-second steps, so 23:59:58 is the last stamp of a year, and it
    // must still sort before the next year's first.
    EXPECT_LT(DosStamp(zip::MakeDosDateTime(2020, 12, 31, 23, 59, 58)),
              DosStamp(zip::MakeDosDateTime(2021, 1, 1, 0, 0, 0)));
}

TEST(InstallRunRules, ProtectedDestination) {
    std::vector<std::string> values{"C:\\Program Files", "C:\\", "", "C:\\Users\\bob\\Desktop"};
    struct Case {
        const char* folder;
        bool isProtected;
    } cases[] = {{"C:\\", true},
                 {"D:", true},
                 {"c:\\program files", true},
                 {"C:\\Program Files\\", true},
                 {"C:\\Program Files\\Demo", false},
                 {"C:\\USERS\\BOB\\DESKTOP", true},
                 {"E:\\Apps", false},
                 {"\\\\?\\C:\\Program Files", true},
                 {"C:\\Program Files.", true},
                 {"\\\\localhost\\C$\\Users\\Bob\\Desktop\\", true},
                 {"C:\\Program Files\\Demo\\..", true}};
    // An empty value does not protect every folder, since "E:\Apps" is unprotected. Case, trailing
    // separators, a trailing dot, "..", the "\\?\" prefix and a localhost administrative share all
    // reduce to a protected folder.
    for (const Case& c : cases) EXPECT_EQ(IsProtectedDestination(c.folder, values), c.isProtected) << c.folder;
    EXPECT_EQ(ProtectedFolderVariables().size(), 28u);
}

// Only an absolute destination is installed into; others would land on the current drive.
TEST(InstallRunRules, AbsoluteDestination) {
    struct Case {
        const char* folder;
        bool ok;
    } cases[] = {{"C:\\Program Files\\App", true},
                 {"c:\\", true},
                 {"C:", true},
                 {"\\\\srv\\share\\App", true},
                 {"", false},
                 {"\\Velmar Sample", false},
                 {"App", false},
                 {"C:App", false},
                 {"\\\\\\x", false},
                 {"1:\\x", false}};
    // "C:" alone is accepted, but the drive-relative "C:App" is not. Three leading backslashes, or
    // a digit as the drive letter, are refused.
    for (const Case& c : cases) EXPECT_EQ(IsAbsoluteDestination(c.folder), c.ok) << c.folder;
}

TEST(InstallRunRules, ExternalDataCommandLines) {
    struct Case {
        const char* configured;
        const char* options;
        bool hidden;
    } cases[] = {
        {"", "-o\"<InstallDir>\" -aoa", false},
        {"s-o\"<InstallDir>\" -aoa", "-o\"<InstallDir>\" -aoa", true},
        {"s", "s", false},
        {"S-y", "S-y", false},
    };
    // A leading lower-case "s" followed by more text marks a hidden extraction and is removed from
    // the options. "s" alone and "S-y" stay as given and are not hidden. Empty text gives the
    // default options.
    for (const Case& c : cases) {
        ExtractionOptions o = ExtractionOptionsFrom(c.configured);
        EXPECT_EQ(o.options, c.options) << c.configured;
        EXPECT_EQ(o.hidden, c.hidden) << c.configured;
    }
    EXPECT_EQ(SevenZipArguments("D:\\data.7z", "-o\"C:\\App\" -aoa"), "x \"D:\\data.7z\" -o\"C:\\App\" -aoa");
    // The name is the last URL path segment, and a trailing slash leaves it empty.
    EXPECT_EQ(DownloadFileName("https://example.com/files/data.7z"), "data.7z");
    EXPECT_EQ(DownloadFileName("https://example.com/"), "");
    EXPECT_EQ(DownloaderArguments("https://e.com/d.7z", "C:\\T\\VITMP5", "d.7z"),
              "/S \"https://e.com/d.7z\" /D \"C:\\T\\VITMP5\\d.7z\"");
    EXPECT_EQ(RunKeyFor(true), "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    EXPECT_EQ(RunKeyFor(false), "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
}

// A download lands in the private temporary folder under a plain file name, nowhere else.
TEST(InstallRunRules, DownloadNamesArePlainFileNames) {
    // Names with separators, a drive prefix, a stream colon, a trailing dot or space, wildcard or
    // query characters, control characters, or a reserved device name even with an extension are
    // refused. "d..zip" passes because its dots are inside the name.
    for (const char* ok : {"data.7z", "Data File.zip", "data", "d..zip"}) EXPECT_TRUE(IsPlainDownloadName(ok)) << ok;
    for (const char* bad :
         {"", ".", "..", "..\\data.zip", "a\\b.zip", "C:data.zip", "data.zip:stream", "data.zip.", "data.zip ",
          "get.php?file=data.zip", "d\".zip", "d*.zip", "d<.zip", "d|.zip", "NUL.zip", "com1.7z", "d\t.zip"})
        EXPECT_FALSE(IsPlainDownloadName(bad)) << bad;
}

}  // namespace
}  // namespace actions
