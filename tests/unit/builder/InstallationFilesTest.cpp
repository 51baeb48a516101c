// Installation files: the source directory scan and its exclusions, the file option entries with
// their compaction and lookup, and the automatic uninstaller and updater entries.
#include <gtest/gtest.h>

#include "builder/project/InstallationFiles.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

// Creates a file (and its folders) under root; name uses "\" separators.
void MakeFile(const std::string& root, const std::string& name, const std::string& content = "x") {
    // Prepends "\\" and converts to the host's separators, so "Docs\\guide.txt" lands under `root`
    // on any platform.
    const std::string path = root + ToHostPath("\\" + name);
    fs::CreateDirectories(FolderOf(path));
    ASSERT_TRUE(fs::WriteWholeFile(path, content)) << path;
}

// The scan result relative to root, with "\" separators.
std::vector<std::string> Relative(const ScanResult& result, const std::string& root) {
    std::vector<std::string> relative;
    for (const std::string& entry : result.entries) relative.push_back(RelativeSourcePath(entry, root));
    return relative;
}

class SourceTree : public ::testing::Test {
protected:
    // The file sizes are 5, 3, 2, 1, 1 and 1 bytes (13 in all). "Empty" is a folder with nothing
    // in it.
    void SetUp() override {
        MakeFile(root.Path(), "App.exe", "12345");
        MakeFile(root.Path(), "b.dll", "123");
        MakeFile(root.Path(), "Docs\\guide.txt", "12");
        MakeFile(root.Path(), "Docs\\old.BAK");
        MakeFile(root.Path(), "Docs\\Deep\\z.tmp");
        MakeFile(root.Path(), "noext");
        fs::CreateDirectories(root / "Empty");
    }
    testing_support::TempDir root;
};

TEST_F(SourceTree, ScanListsEveryFileAndEmptyFolderInNameOrder) {
    ScanResult result;
    ScanFolder(root.Path(), ScanSettings{}, result);
    const std::vector<std::string> expected = {
        "App.exe", "Docs\\Deep\\z.tmp", "Docs\\guide.txt", "Docs\\old.BAK", "Empty\\", "b.dll", "noext"};
    // Names sort by their bytes, so the upper-case "App.exe", "Docs" and "Empty" come before
    // "b.dll". The size counts file bytes only, 13.
    EXPECT_EQ(Relative(result, root.Path()), expected);
    EXPECT_EQ(result.size, 5u + 3u + 2u + 1u + 1u + 1u);
    // An empty folder's entry ends with "\\", which is what `IsFolderEntry` detects. Index 4 is
    // "Empty\\".
    EXPECT_TRUE(IsFolderEntry(result.entries[4]));
    EXPECT_FALSE(IsFolderEntry(result.entries[0]));
}

// A scan reports its start, every kScanProgressStep entries found (files and empty folders alike,
// across folders) and its end with the total, so a window can show how far a long scan is.
TEST(ScanProgress, ReportsStartEveryStepAndEnd) {
    testing_support::TempDir root;
    // A holds step + 100 files and B holds step − 100, so together they give exactly 2 × step. The
    // empty folder C is entry 2 × step + 1. The middle reports fall at step (inside A) and at 2 ×
    // step (across the folder boundary), and the final report carries the total with `done` set.
    const size_t inA = kScanProgressStep + 100, inB = kScanProgressStep - 100;
    for (size_t i = 0; i < inA + inB; ++i) {
        const std::string folder = i < inA ? "A" : "B";
        fs::CreateDirectories(root / folder);
        ASSERT_TRUE(fs::WriteWholeFile(root / (folder + ToHostPath("\\f") + std::to_string(i)), ""));
    }
    fs::CreateDirectories(root / "C");
    std::vector<std::pair<size_t, bool>> reports;
    ScanSettings settings;
    settings.progress = [&](size_t found, bool done) { reports.emplace_back(found, done); };
    ScanResult result;
    ScanFolder(root.Path(), settings, result);
    const size_t total = inA + inB + 1;
    ASSERT_EQ(result.entries.size(), total);
    EXPECT_EQ(reports, (std::vector<std::pair<size_t, bool>>{
                           {0, false}, {kScanProgressStep, false}, {2 * kScanProgressStep, false}, {total, true}}));
}

TEST_F(SourceTree, ScanExclusions) {
    struct Case {
        const char* name;
        ScanSettings settings;
        std::vector<std::string> expected;
    };
    ScanSettings noEmpty;
    noEmpty.excludeEmptyFolders = true;
    ScanSettings extensions;
    // The list is trimmed and matched without regard to case, so "old.BAK" and "z.tmp" go, while
    // the empty folder stays.
    extensions.excludeExtensions = " .bak;.tmp ";
    ScanSettings exclusions;
    exclusions.useExclusions = true;
    // The "?D" entries drop the folder Docs\\Deep with z.tmp, b.dll and the empty folder.
    // "App.exe?E30" holds options only and does not exclude.
    exclusions.sourceDirText = root.Path();
    exclusions.fileOptions = {"Docs\\Deep?D", "b.dll?D", "Empty?D", "App.exe?E30"};
    // The same entries with `useExclusions` off are ignored, giving the full list.
    ScanSettings unusedExclusions = exclusions;
    unusedExclusions.useExclusions = false;
    const std::vector<Case> cases = {
        {"empty folders",
         noEmpty,
         {"App.exe", "Docs\\Deep\\z.tmp", "Docs\\guide.txt", "Docs\\old.BAK", "b.dll", "noext"}},
        {"extensions", extensions, {"App.exe", "Docs\\guide.txt", "Empty\\", "b.dll", "noext"}},
        {"exclusion entries", exclusions, {"App.exe", "Docs\\guide.txt", "Docs\\old.BAK", "noext"}},
        {"exclusions not asked for",
         unusedExclusions,
         {"App.exe", "Docs\\Deep\\z.tmp", "Docs\\guide.txt", "Docs\\old.BAK", "Empty\\", "b.dll", "noext"}},
    };
    for (const Case& c : cases) {
        ScanResult result;
        ScanFolder(root.Path(), c.settings, result);
        EXPECT_EQ(Relative(result, root.Path()), c.expected) << c.name;
    }
}

TEST_F(SourceTree, CandidatesForTheMainExecutable) {
    MakeFile(root.Path(), "Tools\\a.EXE");
    MakeFile(root.Path(), "Tools\\b.exe");
    MakeFile(root.Path(), "Tools\\c.exe");
    ScanSettings settings;
    settings.collectCandidates = true;
    ScanResult result;
    ScanFolder(root.Path(), settings, result);
    std::vector<std::string> names;
    for (const std::string& candidate : result.mainExeCandidates) names.push_back(FileNameOf(candidate));
    // Matching ".exe" ignores case. At most three candidates are kept, in scan order, so
    // Tools\\c.exe is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"App.exe", "a.EXE", "b.exe"}));  // three at most
}

TEST_F(SourceTree, ProjectScanUsesTheProjectOptionsAndARelativeSourceDirectory) {
    Project project;
    project.path = FolderOf(root.Path()) + ToHostPath("\\p.vip");
    project.sourceDir = FileNameOf(root.Path());  // relative to the project folder
    project.options.excludeExtensions = ".tmp";
    project.fileOptions = {"Docs\\old.BAK?D"};
    BuilderContext context;
    // The relative source directory resolves against the project file's folder. ".tmp" drops
    // z.tmp, the "?D" entry drops old.BAK and the empty folder is left out, giving 4 files of 5 +
    // 2 + 3 + 1 = 11 bytes.
    ScanSourceDirectory(project, context, true);
    const std::string resolved = ResolveProjectPath(project.sourceDir, project, context);
    std::vector<std::string> relative;
    for (const std::string& entry : project.sourceFiles) relative.push_back(RelativeSourcePath(entry, resolved));
    // Empty folders are left out unless the options say otherwise.
    EXPECT_EQ(relative, (std::vector<std::string>{"App.exe", "Docs\\guide.txt", "b.dll", "noext"}));
    EXPECT_EQ(project.sourceSize, 5u + 2u + 3u + 1u);
    EXPECT_EQ(SourceEntryDestination(project.sourceFiles[1], resolved), "<InstallDir>\\Docs\\guide.txt");
    EXPECT_EQ(SourceOfTreePath(project, context, "<InstallDir>\\Docs\\guide.txt"), project.sourceFiles[1]);
    // A file the scan did not list is still looked for in the source directory, never elsewhere.
    EXPECT_EQ(SourceOfTreePath(project, context, "<InstallDir>\\nothing.txt"), resolved + ToHostPath("\\nothing.txt"));
    project.sourceDir.clear();
    EXPECT_EQ(SourceOfTreePath(project, context, "<InstallDir>\\nothing.txt"), "");
}

TEST(ScanFolder, AMissingFolderGivesNothing) {
    testing_support::TempDir root;
    ScanResult result;
    // A folder that does not exist yields no entries.
    ScanFolder(root / "missing", ScanSettings{}, result);
    EXPECT_TRUE(result.entries.empty());
}

TEST(ExtensionRule, MatchesWholeExtensionsOnly) {
    struct Case {
        const char* file;
        const char* list;
        bool excluded;
    };
    // Matching ignores case and surrounding spaces, needs a whole extension with its dot ("b"
    // misses "x.b", ".bak" misses "x.bak2") and looks at the last extension only ("archive.tar.gz"
    // matches ".gz"). The empty item after ";" matches no file without an extension.
    const Case cases[] = {
        {"a.BAK", ".bak;.tmp", true}, {"b.tmp", ".bak;.tmp", true},  {"x.bak", ".bak", true},
        {"x.bak2", ".bak", false},    {"noext", ".bak;", false},     {"x.b", "b", false},
        {"x.bak", "  .BAK  ", true},  {"x.txt", ".bak;.tmp", false}, {"archive.tar.gz", ".gz", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsExcludedByExtension(c.file, c.list), c.excluded) << c.file << " " << c.list;
}

TEST(CompactFileOptions, ExclusionsRemoveTheEntriesTheyMakeRedundant) {
    struct Case {
        std::vector<std::string> before, after;
    };
    // A "?D" entry deletes other entries for the same path without regard to case ("DOCS?E01"),
    // and entries below it whether they come before or after ("Docs\\a.txt?E30"). An exclusion
    // below a folder leaves the folder's entry, and duplicates collapse to one.
    const std::vector<Case> cases = {
        {{"Docs?D", "DOCS?E01"}, {"Docs?D"}},
        {{"Docs?D"}, {"Docs?D"}},
        {{"Docs\\a.txt?E30", "Docs?D", "Other?E01"}, {"Docs?D", "Other?E01"}},
        {{"Docs?E30", "Docs\\a.txt?D"}, {"Docs?E30", "Docs\\a.txt?D"}},
        {{"A?D", "B?D", "a\\x?E00"}, {"A?D", "B?D", "a\\x?E00"}},  // the containment test keeps its case
        {{"A?D", "A?D"}, {"A?D"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = c.before;
        CompactFileOptions(options);
        EXPECT_EQ(options, c.after);
    }
}

TEST(FileOptions, FlagsComeFromTheFirstMatchingEntry) {
    struct Case {
        std::vector<std::string> options;
        const char* path;
        const char* flags;
    };
    // With no matching entry the flags are "11". The first entry whose path occurs in the item
    // path, compared without regard to case, wins even over a more specific later one. "?D"
    // entries and an "?E" without two digits are passed over.
    const std::vector<Case> cases = {
        {{}, "a.txt", "11"},
        {{"Docs?E30"}, "DOCS\\a.txt", "30"},
        {{"Sub?E20"}, "OtherSub\\x.txt", "20"},  // a plain substring test
        {{"Docs?E01", "Docs\\a.txt?E30"}, "Docs\\a.txt", "01"},
        {{"Docs?D", "Docs?E30"}, "Docs\\a.txt", "30"},
        {{"Docs?E"}, "Docs\\a.txt", "11"},
        {{"Other?E00"}, "Docs\\a.txt", "11"},
    };
    for (const Case& c : cases) EXPECT_EQ(SourceEntryFlags(c.options, c.path), c.flags) << c.path;

    // Counts the "?D" entries that have a path, so "?D" alone is not counted and the result is 2.
    EXPECT_EQ(ExclusionCount({"Docs?D", "a?E11", "?D", "b\\c?D"}), 2u);
}

TEST(AddedFiles, AutomaticEntriesFollowTheirOptions) {
    Project project;
    project.addedFiles = {{"C:\\a", "<InstallDir>\\a", "1", "1"}};
    project.uninstall = true;
    project.updater = true;
    project.uninstallFileName = "Uninstall1.exe";
    // The uninstaller record takes its destination name from `uninstallFileName`. Both records are
    // appended after the existing one, and the project is marked modified.
    UpdateAutomaticEntries(project);
    EXPECT_EQ(project.addedFiles,
              (std::vector<AddedFile>{{"C:\\a", "<InstallDir>\\a", "1", "1"},
                                      {"<VIDir>\\Uninstall.exe", "<InstallDir>\\Uninstall1.exe", "1", "1"},
                                      {"<VIDir>\\Updater.exe", "<InstallDir>\\Updater.exe", "1", "1"}}));
    EXPECT_TRUE(project.IsModified());
    UpdateAutomaticEntries(project);  // already in step: nothing changes
    EXPECT_EQ(project.addedFiles.size(), 3u);
    project.uninstall = false;
    project.updater = false;
    // Switching both options off removes exactly the two records it added.
    UpdateAutomaticEntries(project);
    EXPECT_EQ(project.addedFiles, (std::vector<AddedFile>{{"C:\\a", "<InstallDir>\\a", "1", "1"}}));
    // `FindAddedFile` matches destinations without regard to case and returns the index, or −1
    // when there is no match.
    EXPECT_EQ(FindAddedFile(project, "<installdir>\\A"), 0);
    EXPECT_EQ(FindAddedFile(project, "<InstallDir>\\b"), -1);
}

}  // namespace
}  // namespace project
