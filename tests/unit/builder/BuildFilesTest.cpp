// The numbering of the application's files: [Files] keys for the source file list and the added
// files list, the gaps that skipped entries leave, the entries that get a key but no archive file,
// and the flag characters taken from the file option entries.
#include <gtest/gtest.h>

#include <map>

#include "builder/package/FilesPlan.h"
#include "tests/unit/builder/BuildFixture.h"

namespace build {
namespace {

using testing::Join;

// Pairs a project with the folder its source entries lie under, since PlanFiles takes that folder
// as a separate argument and, as the expected values show, gives each source entry its path
// relative to it under <InstallDir>.
struct PlanCase {
    project::Project project;
    std::string sourceDir;
};

// A source folder with three entries (two files and an empty folder) and two added files.
PlanCase ThreeAndTwo(const std::string& base) {
    // The folder entry "Empty" is marked as a folder only by its trailing host separator. Each
    // added file lists its source, its destination and two flag characters, which the expectations
    // show become the value's suffix: "2","0" gives "?20".
    PlanCase c;
    c.sourceDir = Join(base, "src");
    c.project.sourceFiles = {Join(c.sourceDir, "a.txt"), Join(c.sourceDir, "Docs\\b.txt"),
                             Join(c.sourceDir, "Empty") + project::HostSeparator()};
    c.project.addedFiles = {{"C:\\Extra\\x.dll", "<InstallDir>\\x.dll", "2", "0"},
                            {"C:\\Extra\\y.txt", "<SystemDir>\\y.txt", "1", "1"}};
    return c;
}

// The resolver passed to PlanFiles returns added sources unchanged, so sourcePath can be compared
// with the literal strings of the case.
std::string Identity(const std::string& s) { return s; }

// Collects key to value in a map, so comparisons ignore the order of plan.files; if two entries
// shared a key, only the last would stay.
std::map<std::string, std::string> Keys(const FilesPlan& plan) {
    std::map<std::string, std::string> keys;
    for (const PlannedFile& f : plan.files) keys[f.key] = f.value;
    return keys;
}

// Source entries take keys 0 to 2 in list order and the added files continue at 3. A source entry
// with no matching file option gets the flags "11", while an added file keeps its own two flags.
TEST(FilesPlan, SourceEntriesComeFirstThenAddedFilesAfterThem) {
    PlanCase c = ThreeAndTwo("/base");
    FilesPlan plan = PlanFiles(c.project, c.sourceDir, false, Identity);
    std::map<std::string, std::string> expected = {{"0", "<InstallDir>\\a.txt?11"},
                                                   {"1", "<InstallDir>\\Docs\\b.txt?11"},
                                                   {"2", "<InstallDir>\\Empty\\?11"},
                                                   {"3", "<InstallDir>\\x.dll?20"},
                                                   {"4", "<SystemDir>\\y.txt?11"}};
    EXPECT_EQ(Keys(plan), expected);
    EXPECT_EQ(plan.totalFiles, 5);
    EXPECT_EQ(plan.sourceFiles, 3);
    EXPECT_EQ(plan.addonFiles, 2);
    EXPECT_TRUE(plan.files[2].sourcePath.empty()) << "a folder has no archive entry";
    EXPECT_EQ(plan.files[3].sourcePath, "C:\\Extra\\x.dll");
}

// With either external data type, the scanned source entries get no keys at all, so numbering
// starts at the first added file and sourceFiles is 0.
TEST(FilesPlan, ExternalDataPackagesNumberOnlyTheAddedFiles) {
    for (int type : {project::kDataBeside, project::kDataDownload}) {
        PlanCase c = ThreeAndTwo("/base");
        c.project.packageType = type;
        FilesPlan plan = PlanFiles(c.project, c.sourceDir, false, Identity);
        std::map<std::string, std::string> expected = {{"0", "<InstallDir>\\x.dll?20"}, {"1", "<SystemDir>\\y.txt?11"}};
        EXPECT_EQ(Keys(plan), expected) << type;
        EXPECT_EQ(plan.totalFiles, 2);
        EXPECT_EQ(plan.sourceFiles, 0);
    }
}

// The numbers follow one counter over all seven entries: the <SetupTempDir> helper (3) gets no key
// and is listed in setupTempFiles by its place among the added files (0); the entry with no source
// but a folder destination keeps key 4 as a created folder; the entry with no destination leaves 5
// empty. totalFiles counts the gaps.
TEST(FilesPlan, SkippedEntriesLeaveGapsThatTotalFilesStillCounts) {
    PlanCase c = ThreeAndTwo("/base");
    c.project.addedFiles = {{"C:\\t\\helper.exe", "<SetupTempDir>\\helper.exe", "1", "1"},
                            {"", "<InstallDir>\\Logs\\", "1", "1"},
                            {"C:\\t\\none.txt", "", "1", "1"},
                            {"C:\\t\\last.txt", "<InstallDir>\\last.txt", "1", "1"}};
    FilesPlan kept = PlanFiles(c.project, c.sourceDir, false, Identity);
    EXPECT_EQ(Keys(kept), (std::map<std::string, std::string>{{"0", "<InstallDir>\\a.txt?11"},
                                                              {"1", "<InstallDir>\\Docs\\b.txt?11"},
                                                              {"2", "<InstallDir>\\Empty\\?11"},
                                                              {"4", "<InstallDir>\\Logs\\?11"},
                                                              {"6", "<InstallDir>\\last.txt?11"}}));
    EXPECT_EQ(kept.totalFiles, 7);
    EXPECT_EQ(kept.setupTempFiles, std::vector<size_t>{0});

    // "Do not add empty folders" drops the scanned empty folder and the created folder.
    FilesPlan folded = PlanFiles(c.project, c.sourceDir, true, Identity);
    EXPECT_EQ(Keys(folded), (std::map<std::string, std::string>{{"0", "<InstallDir>\\a.txt?11"},
                                                                {"1", "<InstallDir>\\Docs\\b.txt?11"},
                                                                {"6", "<InstallDir>\\last.txt?11"}}));
    // The folded plan drops keys 2 and 4, yet the count is still 7 because skipped entries keep
    // their numbers.
    EXPECT_EQ(folded.totalFiles, 7);
}

// The builder's own uninstaller, named through <vidir>, is numbered and listed like any file but
// has no archive source, while a file of the same name from another folder keeps its source.
TEST(FilesPlan, TheBuildersUninstallerGetsAKeyButNoArchiveEntry) {
    project::Project p;
    p.addedFiles = {{"<vidir>\\UNINSTALL.EXE", "<InstallDir>\\Uninstall.exe", "1", "1"},
                    {"C:\\app\\Uninstall.exe", "<InstallDir>\\Other.exe", "1", "1"}};
    FilesPlan plan = PlanFiles(p, "", false, Identity);
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].value, "<InstallDir>\\Uninstall.exe?11");
    EXPECT_TRUE(plan.files[0].sourcePath.empty());
    EXPECT_EQ(plan.files[1].sourcePath, "C:\\app\\Uninstall.exe") << "only the builder's own copy is left out";
}

// The resolver is applied to each added source, so the relative "bin\\tool.exe" becomes
// "/project/bin\\tool.exe".
TEST(FilesPlan, AddedSourcesAreResolvedAgainstTheProject) {
    project::Project p;
    p.addedFiles = {{"bin\\tool.exe", "<InstallDir>\\tool.exe", "1", "1"}};
    FilesPlan plan = PlanFiles(p, "", false, [](const std::string& s) { return "/project/" + s; });
    ASSERT_EQ(plan.files.size(), 1u);
    EXPECT_EQ(plan.files[0].sourcePath, "/project/bin\\tool.exe");
}

// A file option reads "path?E" followed by two flags, and "?D" marks an exclusion that is passed
// over. The first option whose path occurs anywhere in the item, ignoring case, decides the flags;
// with no match they stay "11".
TEST(FilesPlan, FlagsComeFromTheFirstFileOptionWhosePathOccursInTheItem) {
    struct Case {
        std::vector<std::string> options;
        const char* item;
        const char* flags;
    };
    const Case cases[] = {
        {{}, "Docs\\a.txt", "11"},
        {{"Docs\\a.txt?E30"}, "Docs\\a.txt", "30"},
        {{"docs?E20"}, "DOCS\\a.txt", "20"},                     // without regard to case
        {{"SUB?E01"}, "OTHERSUB\\x.txt", "01"},                  // a plain substring test
        {{"Docs?E20", "Docs\\a.txt?E31"}, "Docs\\a.txt", "20"},  // the first match wins
        {{"Docs?D", "Docs\\a.txt?E31"}, "Docs\\a.txt", "31"},    // exclusions are not options
        {{"Other?E00"}, "Docs\\a.txt", "11"},
    };
    for (const Case& c : cases) {
        project::Project p;
        p.fileOptions = c.options;
        std::string dir = Join("/base", "src");
        p.sourceFiles = {Join(dir, c.item)};
        FilesPlan plan = PlanFiles(p, dir, false, Identity);
        ASSERT_EQ(plan.files.size(), 1u);
        std::string value = plan.files[0].value;
        // Only the last two characters are compared, which are the flag pair after the "?".
        EXPECT_EQ(value.substr(value.size() - 2), c.flags) << c.item << " with " << c.options.size() << " options";
    }
}

}  // namespace
}  // namespace build
