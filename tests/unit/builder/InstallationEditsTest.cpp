// Edits of the installation files: adding files and folders, removing and restoring items, the
// per-item options of source-directory items, created folders, the main executable and the choice
// of the source directory.
#include <gtest/gtest.h>

#include "builder/project/InstallationEdits.h"
#include "builder/project/InstallationFiles.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

// Records every question and message it receives and answers each question with `answer`, so a
// test can choose yes or no without a dialog and then count what was asked or reported.
class ScriptedFeedback : public FilesFeedback {
public:
    bool Ask(const std::string& question) override {
        questions.push_back(question);
        return answer;
    }
    void Inform(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> questions, messages;
    bool answer = true;
};

// A project folder with a source directory "Src" (relative) and a folder "Extra" to add from.
class FilesFixture : public ::testing::Test {
protected:
    // The source files hold 5 + 3 + 1 = 9 bytes, which is the `sourceSize` the removal tests
    // subtract from. "Extra" gives one file at its top, one in a subfolder and one empty folder.
    // The project file sits in the temporary folder, so "Src" resolves against it.
    void SetUp() override {
        Make("Src\\App.exe", "12345");
        Make("Src\\Docs\\a.txt", "123");
        Make("Src\\Docs\\b.txt", "1");
        Make("Extra\\one.txt");
        Make("Extra\\Sub\\two.bak");
        fs::CreateDirectories(Host("Extra\\Empty"));
        project.path = Host("p.vip");
        project.sourceDir = "Src";
        ScanSourceDirectory(project, context, true);
    }
    // Turns a "\"-separated name into a full path under the temporary folder with the host's
    // separators, for example "Extra\\one.txt" becomes `dir.Path()` plus
    // `ToHostPath("\\Extra\\one.txt")`.
    std::string Host(const std::string& relative) const { return dir.Path() + ToHostPath("\\" + relative); }
    // The parent folders are made first so that `WriteWholeFile` has a folder to write into. A
    // failed ASSERT here only leaves this helper, not the test.
    void Make(const std::string& relative, const std::string& content = "x") {
        fs::CreateDirectories(FolderOf(Host(relative)));
        ASSERT_TRUE(fs::WriteWholeFile(Host(relative), content));
    }
    // Keeps the order of `project.addedFiles`, so the tests also check the order in which records
    // were appended or replaced.
    std::vector<std::string> Destinations() const {
        std::vector<std::string> result;
        for (const AddedFile& file : project.addedFiles) result.push_back(file.destination);
        return result;
    }

    testing_support::TempDir dir;
    Project project;
    BuilderContext context;
    ScriptedFeedback feedback;
};

// Both files are placed below the destination folder with the path they have below their common
// base "Extra", so two.bak keeps "Sub". `uninstall == false` is stored as the text "0", and
// `ifExists` is copied unchanged.
TEST_F(FilesFixture, AddedFilesKeepTheStructureBelowTheirBase) {
    AddSettings settings;
    settings.destinationFolder = "<AppData>\\App";
    settings.ifExists = "2";
    settings.uninstall = false;
    AddFiles(project, context, {Host("Extra\\one.txt"), Host("Extra\\Sub\\two.bak")}, settings, feedback);
    EXPECT_EQ(Destinations(), (std::vector<std::string>{"<AppData>\\App\\one.txt", "<AppData>\\App\\Sub\\two.bak"}));
    EXPECT_EQ(project.addedFiles[0].source, ToStoredPath(Host("Extra\\one.txt")));
    EXPECT_EQ(project.addedFiles[0].ifExists, "2");
    EXPECT_EQ(project.addedFiles[0].uninstall, "0");
    EXPECT_TRUE(project.IsModified());
}

// A single file takes `fileName` instead of its own name. Once ".bak" is excluded, adding that
// file alone adds nothing (the size stays 1) and sends exactly one message.
TEST_F(FilesFixture, ASingleFileTakesTheGivenNameAndReportsWhyItIsSkipped) {
    AddSettings settings;
    settings.fileName = "renamed.txt";
    AddFiles(project, context, {Host("Extra\\one.txt")}, settings, feedback);
    EXPECT_EQ(Destinations(), std::vector<std::string>{"<InstallDir>\\renamed.txt"});

    project.options.excludeExtensions = ".bak";
    AddFiles(project, context, {Host("Extra\\Sub\\two.bak")}, AddSettings{}, feedback);
    EXPECT_EQ(project.addedFiles.size(), 1u);
    EXPECT_EQ(feedback.messages.size(), 1u);
    // In a batch the same file is skipped without a message.
    AddFiles(project, context, {Host("Extra\\Sub\\two.bak"), Host("Extra\\one.txt")}, AddSettings{}, feedback);
    EXPECT_EQ(feedback.messages.size(), 1u);
}

// Runs once declining and once agreeing. Each time the same destination "<InstallDir>\\one.txt" is
// already taken, so exactly one question is asked and the record count stays 1. The old source
// survives only when the answer is no.
TEST_F(FilesFixture, AnExistingDestinationIsReplacedOnlyWhenTheAuthorAgrees) {
    for (bool answer : {false, true}) {
        project.addedFiles = {{"C:\\old.txt", "<InstallDir>\\one.txt", "1", "1"}};
        feedback.answer = answer;
        feedback.questions.clear();
        AddFiles(project, context, {Host("Extra\\one.txt")}, AddSettings{}, feedback);
        EXPECT_EQ(feedback.questions.size(), 1u);
        ASSERT_EQ(project.addedFiles.size(), 1u);
        EXPECT_EQ(project.addedFiles[0].source, answer ? ToStoredPath(Host("Extra\\one.txt")) : "C:\\old.txt");
    }
}

// With `relativePath` set, a file inside the project folder is stored relative to it, and
// `ResolveProjectPath` turns that back into the full host path.
TEST_F(FilesFixture, RelativePathsForFilesInsideTheProjectFolder) {
    project.options.relativePath = true;
    AddFiles(project, context, {Host("Extra\\one.txt")}, AddSettings{}, feedback);
    EXPECT_EQ(project.addedFiles[0].source, "Extra\\one.txt");
    EXPECT_EQ(ResolveProjectPath(project.addedFiles[0].source, project, context), Host("Extra\\one.txt"));
}

// `includeName` puts the folder's own name "Extra" above its contents. `excludeEmptyFolders` drops
// the "Empty\\" record, which is the only difference between the last two cases.
TEST_F(FilesFixture, AddedFoldersWithAndWithoutTheirName) {
    struct Case {
        bool includeName, excludeEmpty;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true,
         false,
         {"<InstallDir>\\Extra\\Empty\\", "<InstallDir>\\Extra\\Sub\\two.bak", "<InstallDir>\\Extra\\one.txt"}},
        {false, false, {"<InstallDir>\\Empty\\", "<InstallDir>\\Sub\\two.bak", "<InstallDir>\\one.txt"}},
        {false, true, {"<InstallDir>\\Sub\\two.bak", "<InstallDir>\\one.txt"}},
    };
    // Each case starts from an empty record list, so `Destinations()` shows only what this
    // `AddFolder` call added.
    for (const Case& c : cases) {
        project.addedFiles.clear();
        project.options.excludeEmptyFolders = c.excludeEmpty;
        AddFolder(project, context, Host("Extra"), AddSettings{}, c.includeName, feedback);
        EXPECT_EQ(Destinations(), c.expected);
    }
    // An empty folder keeps its final "\" in source and destination.
    project.options.excludeEmptyFolders = false;
    project.addedFiles.clear();
    AddFolder(project, context, Host("Extra"), AddSettings{}, false, feedback);
    EXPECT_EQ(project.addedFiles[0].source.back(), '\\');
    // Refused after the count (a large folder the author did not want): nothing is added.
    project.addedFiles.clear();
    // The callback gets the number of entries found (Empty\\, Sub\\two.bak and one.txt, so 3)
    // before anything is added. Returning false cancels the whole add.
    size_t counted = 0;
    AddFolder(project, context, Host("Extra"), AddSettings{}, false, feedback, [&](size_t entries) {
        counted = entries;
        return false;
    });
    EXPECT_EQ(counted, 3u);
    EXPECT_TRUE(project.addedFiles.empty());
}

// Removing a.txt writes its path relative to the source directory with "?D", drops it from
// `sourceFiles` (3 to 2) and takes its 3 bytes off `sourceSize`.
TEST_F(FilesFixture, RemovingASourceFileExcludesItAndRestoringBringsItBack) {
    ASSERT_EQ(project.sourceFiles.size(), 3u);
    const uint64_t sizeBefore = project.sourceSize;
    EXPECT_TRUE(IsSourceDirectoryItem(project, context, "<InstallDir>\\Docs\\a.txt"));
    RemoveItems(project, context, {{"<InstallDir>\\Docs\\a.txt", false}});
    EXPECT_EQ(project.fileOptions, std::vector<std::string>{"Docs\\a.txt?D"});
    EXPECT_EQ(ExclusionCount(project.fileOptions), 1u);
    EXPECT_EQ(project.sourceFiles.size(), 2u);
    EXPECT_EQ(project.sourceSize, sizeBefore - 3);

    // A rescan keeps it out; restoring deletes every exclusion.
    ScanSourceDirectory(project, context, true);
    // The rescan passes true, and the "?D" entry keeps a.txt out of the new list.
    EXPECT_EQ(project.sourceFiles.size(), 2u);
    // An "?E" entry holds per-item options and is not an exclusion, so `RestoreExclusions` leaves
    // it while deleting every "?D" entry. The rescan then brings back all 3 files and the original
    // size.
    project.fileOptions.push_back("App.exe?E30");
    RestoreExclusions(project, context);
    EXPECT_EQ(project.fileOptions, std::vector<std::string>{"App.exe?E30"});
    EXPECT_EQ(project.sourceFiles.size(), 3u);
    EXPECT_EQ(project.sourceSize, sizeBefore);
}

TEST_F(FilesFixture, RemovingFoldersAndAddedItems) {
    project.addedFiles = {{"C:\\a", "<InstallDir>\\Lib\\a.dll", "1", "1"},
                          {"C:\\b", "<InstallDir>\\Lib\\b.dll", "1", "1"},
                          {"C:\\c", "<InstallDir>\\c.txt", "1", "1"}};
    project.mainExe = "<InstallDir>\\c.txt";
    // Removing the added record that `mainExe` points at also clears `mainExe`.
    RemoveItems(project, context, {{"<InstallDir>\\c.txt", false}});
    EXPECT_EQ(project.mainExe, "");
    // Removing the folder "Lib" takes every record below it, here a.dll and b.dll.
    RemoveItems(project, context, {{"<InstallDir>\\Lib", true}});
    EXPECT_TRUE(project.addedFiles.empty());

    // A source folder is excluded by one "Docs?D" entry, not one entry per file. Both Docs files
    // leave `sourceFiles`, and only App.exe stays.
    RemoveItems(project, context, {{"<InstallDir>\\Docs", true}});
    EXPECT_EQ(project.fileOptions, std::vector<std::string>{"Docs?D"});
    EXPECT_EQ(project.sourceFiles.size(), 1u);

    // Items of the source directory stay while the data is kept outside the setup file.
    project.packageType = kDataBeside;
    RemoveItems(project, context, {{"<InstallDir>\\App.exe", false}});
    EXPECT_EQ(project.sourceFiles.size(), 1u);
}

TEST_F(FilesFixture, RemovingTheUninstallerSwitchesItsOptionOff) {
    project.uninstall = true;
    project.updater = true;
    // With both options on, two records are appended. Removing the uninstaller's record turns
    // `project.uninstall` off and leaves only the updater.
    UpdateAutomaticEntries(project);
    ASSERT_EQ(project.addedFiles.size(), 2u);
    RemoveItems(project, context, {{"<InstallDir>\\Uninstall.exe", false}});
    EXPECT_FALSE(project.uninstall);
    EXPECT_EQ(Destinations(), std::vector<std::string>{"<InstallDir>\\Updater.exe"});
    // Removing the root as a folder clears the updater option, every added record, the source
    // directory and its scanned files.
    RemoveItems(project, context, {{"<InstallDir>", true}});  // the root clears everything
    EXPECT_FALSE(project.updater);
    EXPECT_TRUE(project.addedFiles.empty());
    EXPECT_TRUE(project.sourceDir.empty());
    EXPECT_TRUE(project.sourceFiles.empty());
}

TEST_F(FilesFixture, RemovingSeveralItemsAtOnceActsAsOneAfterTheOther) {
    // A folder, a file inside it (already gone with the folder, so no second exclusion), a file
    // elsewhere and an added file, in one selection.
    project.addedFiles = {{"C:\\x", "<InstallDir>\\x.dll", "1", "1"}};
    project.mainExe = "<InstallDir>\\App.exe";
    const uint64_t sizeBefore = project.sourceSize;
    // The folder comes first, so "Docs\\a.txt" is already gone and gets no entry of its own.
    // App.exe adds "App.exe?D". Together Docs (3 + 1) and App.exe (5) take 9 bytes off
    // `sourceSize`, and removing App.exe clears `mainExe`.
    RemoveItems(project, context,
                {{"<InstallDir>\\Docs", true},
                 {"<InstallDir>\\Docs\\a.txt", false},
                 {"<InstallDir>\\App.exe", false},
                 {"<InstallDir>\\x.dll", false}});
    EXPECT_EQ(project.fileOptions, (std::vector<std::string>{"Docs?D", "App.exe?D"}));
    EXPECT_TRUE(project.sourceFiles.empty());
    EXPECT_EQ(project.sourceSize, sizeBefore - 9);
    EXPECT_TRUE(project.addedFiles.empty());
    EXPECT_EQ(project.mainExe, "");
    EXPECT_TRUE(SourceDirectoryItems(project, context, {"<InstallDir>\\App.exe"}).empty());
}

TEST_F(FilesFixture, RemovingTheLastNodeForgetsTheMainExecutable) {
    project.sourceDir.clear();
    project.sourceFiles.clear();
    project.addedFiles = {{"C:\\a", "<InstallDir>\\a.txt", "1", "1"}, {"C:\\b", "<InstallDir>\\b.txt", "1", "1"}};
    // The main executable path matches no record, so it is cleared only when the last node under
    // the root goes, not when a.txt goes.
    project.mainExe = "<InstallDir>\\Tool.exe";  // set by hand, not in the tree
    RemoveItems(project, context, {{"<InstallDir>\\a.txt", false}});
    EXPECT_EQ(project.mainExe, "<InstallDir>\\Tool.exe");  // b.txt still beside the root
    RemoveItems(project, context, {{"<InstallDir>\\b.txt", false}});
    EXPECT_EQ(project.mainExe, "");
}

TEST_F(FilesFixture, EditingAddedItems) {
    const std::vector<AddedFile> start = {{"C:\\a.txt", "<InstallDir>\\Lib\\a.txt", "1", "1"},
                                          {"C:\\b.txt", "<InstallDir>\\Lib\\Sub\\b.txt", "1", "1"},
                                          {"C:\\c.txt", "<InstallDir>\\c.txt", "1", "1"}};
    // `ifExists` "3" and `uninstall` false are shared by all three edits below; they show up as
    // "3" and "0" in every record that was changed.
    AddSettings settings;
    settings.ifExists = "3";
    settings.uninstall = false;

    // One file: new source, name and options.
    project.addedFiles = start;
    settings.destinationFolder = "<AppData>\\X";
    settings.fileName = "renamed.txt";
    // For one file, the new source is stored through `ToStoredPath` and the destination becomes
    // `destinationFolder` plus `fileName`.
    EditAddedItems(project, context, {{"<InstallDir>\\c.txt", false}}, "D:\\new.txt", settings);
    EXPECT_EQ(project.addedFiles[2],
              (AddedFile{ToStoredPath(ToHostPath("D:\\new.txt")), "<AppData>\\X\\renamed.txt", "3", "0"}));

    // One folder: everything below moves, keeping its structure.
    project.addedFiles = start;
    // `fileName` is cleared here and stays cleared for the folder edit and the multi-item edit
    // that follow.
    settings.fileName.clear();
    settings.destinationFolder = "<InstallDir>\\Bin";
    // Every record below "Lib" is moved under "Bin" with its subpath, so "Sub\\b.txt" stays. Only
    // the moved records take the new `ifExists`; c.txt keeps "1".
    EditAddedItems(project, context, {{"<InstallDir>\\Lib", true}}, "", settings);
    EXPECT_EQ(Destinations(), (std::vector<std::string>{"<InstallDir>\\Bin\\a.txt", "<InstallDir>\\Bin\\Sub\\b.txt",
                                                        "<InstallDir>\\c.txt"}));
    EXPECT_EQ(project.addedFiles[1].ifExists, "3");
    EXPECT_EQ(project.addedFiles[2].ifExists, "1");

    // Several items: each goes into the destination folder under its own name.
    project.addedFiles = start;
    // With several items, the files below "Lib\\Sub" and c.txt go straight into "Bin" under their
    // own names, dropping "Sub". a.txt in "Lib" was not selected and stays.
    EditAddedItems(project, context, {{"<InstallDir>\\Lib\\Sub", true}, {"<InstallDir>\\c.txt", false}}, "", settings);
    EXPECT_EQ(Destinations(), (std::vector<std::string>{"<InstallDir>\\Lib\\a.txt", "<InstallDir>\\Bin\\b.txt",
                                                        "<InstallDir>\\Bin\\c.txt"}));
}

TEST(SourceItemOptions, EntriesAreWrittenReplacedAndDeleted) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> paths;
        bool folder;
        const char* ifExists;
        bool uninstall;
        std::vector<std::string> after;
    };
    // An entry is "path?E" followed by the `ifExists` digit and then 1 or 0 for `uninstall`, for
    // example "3" and false give "Docs?E30". Setting a folder deletes the "?E" entries for it and
    // below it, matched without regard to case, so "DOCS?E20" goes. It appends a new entry only
    // when the flags differ from the default "11". "?D" exclusions and an enclosing folder's entry
    // stay, and "root to defaults" clears every "?E" entry.
    const std::vector<Case> cases = {
        {"folder to skip and keep",
         {"Docs\\a.txt?E01", "Other?E20", "DOCS?E20"},
         {"<InstallDir>\\Docs"},
         true,
         "3",
         false,
         {"Other?E20", "Docs?E30"}},
        {"folder back to defaults",
         {"Docs?E30", "Docs\\a.txt?E01", "Other?E20"},
         {"<InstallDir>\\Docs"},
         true,
         "1",
         true,
         {"Other?E20"}},
        {"file replaced", {"Docs\\a.txt?E01"}, {"<InstallDir>\\Docs\\a.txt"}, false, "2", true, {"Docs\\a.txt?E21"}},
        {"file added", {"Docs?E30"}, {"<InstallDir>\\Docs\\a.txt"}, false, "0", false, {"Docs?E30", "Docs\\a.txt?E00"}},
        {"files to defaults",
         {"a?E30", "b?E30", "c?E30"},
         {"<InstallDir>\\a", "<InstallDir>\\c"},
         false,
         "1",
         true,
         {"b?E30"}},
        {"root to defaults", {"a?E30", "x?D", "b\\c?E01"}, {"<InstallDir>"}, true, "1", true, {"x?D"}},
        {"exclusions stay", {"Docs\\a.txt?D"}, {"<InstallDir>\\Docs"}, true, "3", true, {"Docs\\a.txt?D", "Docs?E31"}},
    };
    for (const Case& c : cases) {
        Project project;
        project.fileOptions = c.before;
        SetSourceItemOptions(project, c.paths, c.folder, c.ifExists, c.uninstall);
        EXPECT_EQ(project.fileOptions, c.after) << c.name;
    }
}

TEST(CreateFolder, AppendsACreatedFolderRecord) {
    Project project;
    // A created folder is a record with an empty source, a destination of parent plus name ending
    // in "\\", and the flags "1" and "1". The call with an empty name appends nothing.
    CreateFolder(project, "<InstallDir>\\Data", "Logs\\");
    CreateFolder(project, "<InstallDir>", "");
    EXPECT_EQ(project.addedFiles, (std::vector<AddedFile>{{"", "<InstallDir>\\Data\\Logs\\", "1", "1"}}));
}

TEST(SetMainExe, LaunchesItAndReplacesTheProductShortcuts) {
    Project project;
    project.shortcuts = {{"<ProgramsMenu>", "<AppName>", "old.exe"},
                         {"<CommonDesktop>", "<AppName>", "old.exe"},
                         {"<ProgramsMenu>", "Help", "help.chm"}};
    project.mainExe = "<InstallDir>\\bin\\app.exe";
    // Turning the main executable on sets `launchFile` with "<MainExecutable>". It removes both
    // "<AppName>" shortcuts and appends new ones after "Help": a programs-menu shortcut whose
    // working folder is the executable's folder "<InstallDir>\\bin", and a "<Desktop>" shortcut.
    SetMainExe(project, true);
    EXPECT_TRUE(project.launchFile);
    EXPECT_EQ(project.launchFileName, "<MainExecutable>");
    ASSERT_EQ(project.shortcuts.size(), 3u);
    EXPECT_EQ(project.shortcuts[0], (Record{"<ProgramsMenu>", "Help", "help.chm"}));
    EXPECT_EQ(project.shortcuts[1], (Record{"<ProgramsMenu>", "<AppName>", "<MainExecutable>", "", "",
                                            "<InstallDir>\\bin", "", "0", "Normal", "No"}));
    EXPECT_EQ(project.shortcuts[2][0], "<Desktop>");

    // With no main executable and false, launching is switched off and the shortcut list stays at
    // 3.
    project.mainExe.clear();
    SetMainExe(project, false);
    EXPECT_FALSE(project.launchFile);
    EXPECT_EQ(project.shortcuts.size(), 3u);
}

TEST_F(FilesFixture, ChoosingTheSourceDirectory) {
    project.fileOptions = {"Docs?D"};
    project.mainExe = "<InstallDir>\\App.exe";
    project.options.relativePath = true;
    // Choosing a folder resets `fileOptions` and `mainExe` and rescans. The folder lies inside the
    // project folder and `relativePath` is on, so it is stored as "Extra". It holds no executable,
    // so no candidates and no message.
    const std::vector<std::string> candidates = ChooseSourceDirectory(project, context, Host("Extra"), feedback);
    EXPECT_EQ(project.sourceDir, "Extra");
    EXPECT_TRUE(project.fileOptions.empty());
    EXPECT_TRUE(project.mainExe.empty());
    EXPECT_EQ(project.sourceFiles.size(), 2u) << "one.txt and Sub\\two.bak; the empty folder is left out by default";
    EXPECT_TRUE(candidates.empty());
    EXPECT_TRUE(feedback.messages.empty());

    // Outside the project folder the path stays absolute, with a hint.
    testing_support::TempDir elsewhere;
    ASSERT_TRUE(fs::WriteWholeFile(elsewhere / "tool.exe", "x"));
    // A folder outside the project folder is stored absolute with one message, and its executable
    // is returned as a candidate.
    const std::vector<std::string> found = ChooseSourceDirectory(project, context, elsewhere.Path(), feedback);
    EXPECT_EQ(project.sourceDir, ToStoredPath(elsewhere.Path()));
    EXPECT_EQ(found, std::vector<std::string>{elsewhere / "tool.exe"});
    EXPECT_EQ(feedback.messages.size(), 1u);
}

TEST_F(FilesFixture, RefreshDropsAddedFilesTheOptionsNowExclude) {
    project.addedFiles = {{ToStoredPath(Host("Extra\\Sub\\two.bak")), "<InstallDir>\\two.bak", "1", "1"},
                          {ToStoredPath(Host("Extra\\one.txt")), "<InstallDir>\\one.txt", "1", "1"},
                          {"", "<InstallDir>\\Created\\", "1", "1"},
                          {"C:\\missing.bak", "<InstallDir>\\missing.bak", "1", "1"}};
    project.options.excludeExtensions = ".bak";
    project.options.excludeEmptyFolders = true;
    // two.bak falls to the ".bak" exclusion and the created folder "Created\\" to
    // `excludeEmptyFolders`. The record for "C:\\missing.bak" stays despite its extension, and
    // one.txt stays.
    RefreshFiles(project, context);
    EXPECT_EQ(Destinations(), (std::vector<std::string>{"<InstallDir>\\one.txt", "<InstallDir>\\missing.bak"}));
}

// A file chosen for a prerequisite link travels to "<SetupTempDir>": with relative paths it is
// recorded relative to the project folder, or copied there and recorded by name; a second choice
// for the same destination replaces the first record's source.
TEST_F(FilesFixture, LinkFilesAreRecordedOncePerDestination) {
    // `copied` says whether the plan asks for the chosen file to be copied into the project
    // folder, which is `Host("one.txt")`.
    const struct {
        const char* name;
        std::string chosen;
        bool relative;
        std::string source;
        bool copied;
    } cases[] = {
        {"absolute", Host("Extra\\one.txt"), false, ToStoredPath(Host("Extra\\one.txt")), false},
        {"inside the project folder", Host("Extra\\one.txt"), true, "Extra\\one.txt", false},
        {"outside the project folder", ToHostPath("C:\\Elsewhere\\one.txt"), true, "one.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // `PlanLinkFile` only computes the link, source and copy target. `RecordLinkFile` writes
        // it, and because all three cases share the destination, the record count stays at 1 with
        // the latest source.
        const LinkFile file = PlanLinkFile(project, context, c.chosen, c.relative);
        EXPECT_EQ(file.link, "<SetupTempDir>\\one.txt");
        EXPECT_EQ(file.source, c.source);
        EXPECT_EQ(file.copyTo, c.copied ? Host("one.txt") : std::string());
        RecordLinkFile(project, file);
        ASSERT_EQ(project.addedFiles.size(), 1u);
        EXPECT_EQ(project.addedFiles[0], (AddedFile{c.source, "<SetupTempDir>\\one.txt", "1", "1"}));
    }
    // A sibling folder whose name begins like the project folder's is not inside it.
    const std::string sibling = dir.Path() + "2" + ToHostPath("\\x.exe");
    EXPECT_FALSE(PlanLinkFile(project, context, sibling, true).copyTo.empty());
}

}  // namespace
}  // namespace project
