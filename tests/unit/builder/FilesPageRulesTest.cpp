// The "Files and Folders" tab's decisions without a window: the destination the Add dialog proposes
// and the input its OK accepts, the selections Edit refuses, the options a source-directory item's
// edit starts from, the exclusion link and its restore question, and the questions after a source
// directory was chosen.
#include <gtest/gtest.h>

#include "builder/project/ProjectPaths.h"
#include "builder/window/FilesPageRules.h"
#include "shared/text/Text.h"
#include "tests/support/TempDir.h"

namespace window {
namespace {

class ScriptedFeedback : public project::FilesFeedback {
public:
    std::vector<bool> answers;  // in order; No when they run out
    std::vector<std::string> asked, told;
    bool Ask(const std::string& question) override {
        asked.push_back(question);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void Inform(const std::string& message) override { told.push_back(message); }
};

project::BuilderTexts Texts() {
    project::BuilderTexts texts;
    texts.LoadFromText(
        "[TabInstall]\r\n30=Already there:\r\n31=Not the source directory itself.\r\n32=Automatic entry.\r\n"
        "99=%s excluded\r\n");
    return texts;
}

// The context menu: one node for a shortcut, one file for its location and the main executable,
// any selection for Edit and Remove.
TEST(FilesPageRules, ContextMenuFollowsTheSelection) {
    const TreeItem folder{"<InstallDir>\\Docs", true}, file{"<InstallDir>\\a.txt", false},
        other{"<InstallDir>\\b.txt", false};
    const struct {
        const char* selection;
        std::vector<TreeItem> items;
        TreeMenuState enabled;
    } cases[] = {{"nothing", {}, {false, false, false}},
                 {"one folder", {folder}, {true, false, true}},
                 {"one file", {file}, {true, true, true}},
                 {"two files", {file, other}, {false, false, true}},
                 {"a folder and a file", {folder, file}, {false, false, true}}};
    for (const auto& c : cases) EXPECT_EQ(ContextMenuState(c.items), c.enabled) << c.selection;
}

// The proposal follows the focused node: a folder itself, a file's folder, the root without one.
TEST(FilesPageRules, ProposedDestinationFollowsTheFocusedNode) {
    const struct {
        std::optional<TreeItem> focused;
        const char* proposed;
    } cases[] = {{std::nullopt, "<InstallDir>"},
                 {TreeItem{"<InstallDir>", true}, "<InstallDir>"},
                 {TreeItem{"<InstallDir>\\Docs", true}, "<InstallDir>\\Docs"},
                 {TreeItem{"<InstallDir>\\Docs\\a.txt", false}, "<InstallDir>\\Docs"},
                 {TreeItem{"<AppData>\\x.ini", false}, "<AppData>"}};
    for (const auto& c : cases) EXPECT_EQ(ProposedDestination(c.focused), c.proposed) << c.proposed;
}

// OK trims the destination and drops one final "\"; it refuses empty fields, the source directory
// itself as a file of <InstallDir>, and, when editing, a source-directory file put back at its own
// place under its own name.
TEST(FilesPageRules, AddDialogOkChecksItsInput) {
    testing_support::TempDir dir;
    project::Project p;
    p.sourceDir = dir.Path();
    const std::string listed = dir / "App.exe";
    p.sourceFiles = {listed};
    project::BuilderContext context;
    const project::BuilderTexts texts = Texts();

    using M = AddDialogMode;
    using P = AddDialogProblem;
    const struct {
        M mode;
        std::string path, folder, name;
        bool nameEnabled;
        P problem;
        const char* normalized;
    } cases[] = {
        {M::AddFiles, "C:\\x.txt", "  <InstallDir>\\Docs\\ ", "x.txt", true, P::None, "<InstallDir>\\Docs"},
        {M::AddFiles, "C:\\x.txt", " \\", "x.txt", true, P::EmptyDestination, ""},
        {M::AddFiles, "C:\\x.txt", "<InstallDir>", " ", true, P::EmptyFileName, "<InstallDir>"},
        {M::AddFiles, "3 files", "<InstallDir>", "", false, P::None, "<InstallDir>"},
        {M::AddFiles, text::UpperCase(dir.Path()), "<installdir>", "", false, P::SourceDirectoryItself, "<installdir>"},
        {M::AddFolder, dir.Path(), "<InstallDir>", "", false, P::None, "<InstallDir>"},
        {M::AddFiles, dir.Path(), "<AppData>", "", false, P::None, "<AppData>"},
        {M::Edit, listed, "<InstallDir>", "app.EXE", true, P::SourceDirectoryFile, "<InstallDir>"},
        {M::Edit, listed, "<InstallDir>", "Tool.exe", true, P::None, "<InstallDir>"},
        {M::Edit, listed, "<InstallDir>\\Bin", "App.exe", true, P::None, "<InstallDir>\\Bin"},
        {M::Edit, dir / "NotListed.exe", "<InstallDir>", "NotListed.exe", true, P::None, "<InstallDir>"},
    };
    for (const auto& c : cases) {
        std::string normalized;
        const AddDialogInput input{c.mode, c.path, c.folder, c.name, c.nameEnabled};
        EXPECT_EQ(CheckAddDialog(input, p, context, normalized), c.problem) << c.path << " -> " << c.folder;
        EXPECT_EQ(normalized, c.normalized) << c.folder;
    }
    const AddDialogInput edit{M::Edit, listed, "<InstallDir>", "App.exe", true};
    EXPECT_EQ(AddDialogProblemText(P::SourceDirectoryFile, edit, "<InstallDir>", texts),
              "Already there:\r\n<InstallDir>\\App.exe\r\n\r\nYou can delete this file and add it again using button "
              "Add Files.");
    EXPECT_EQ(AddDialogProblemText(P::SourceDirectoryItself, edit, "<InstallDir>", texts),
              "Not the source directory itself.");
}

// Edit refuses a folder among several nodes and the two entries the options add by themselves.
TEST(FilesPageRules, EditRefusesFoldersInAGroupAndAutomaticEntries) {
    project::Project p;
    p.uninstallFileName = "Remove.exe";
    const project::BuilderTexts texts = Texts();
    const TreeItem file{"<InstallDir>\\a.txt", false}, folder{"<InstallDir>\\Docs", true};
    const TreeItem uninstaller{"<InstallDir>\\remove.EXE", false}, updater{"<InstallDir>\\Updater.exe", false};
    const struct {
        std::vector<TreeItem> selection;
        bool uninstall, updaterOn;
        std::optional<std::string> refusal;
    } cases[] = {
        {{folder}, false, false, std::nullopt},
        {{file, file}, false, false, std::nullopt},
        {{file, folder}, false, false, "Please select one folder."},
        {{uninstaller}, true, false, "<InstallDir>\\remove.EXE\r\n\r\nAutomatic entry."},
        {{uninstaller}, false, false, std::nullopt},
        {{updater}, false, true, "<InstallDir>\\Updater.exe\r\n\r\nAutomatic entry."},
    };
    for (const auto& c : cases) {
        p.uninstall = c.uninstall;
        p.updater = c.updaterOn;
        EXPECT_EQ(EditRefusal(c.selection, p, texts), c.refusal) << c.selection.back().path;
    }
}

// A source item's own "?E" entry decides; a file without one takes the first entry about a folder
// it lies in, a folder does not inherit; a non-digit means "Overwrite".
TEST(FilesPageRules, SourceItemOptionsComeFromTheirEntries) {
    const std::vector<std::string> entries = {"Docs\\x.txt?D", "Docs?E30", "Docs\\a.txt?E21", "Bin\\b.dll?Ex1"};
    const struct {
        const char* relative;
        bool isFile;
        ItemOptions options;
    } cases[] = {
        {"Docs", false, {"3", false}},     {"docs\\A.TXT", true, {"2", true}}, {"Docs\\c.txt", true, {"3", false}},
        {"Docs\\Sub", false, {"1", true}}, {"Bin\\b.dll", true, {"1", true}},  {"Other.txt", true, {"1", true}},
    };
    for (const auto& c : cases) EXPECT_EQ(SourceItemOptions(entries, c.relative, c.isFile), c.options) << c.relative;

    project::Project p;
    p.addedFiles = {{"a", "<InstallDir>\\Tools\\a.exe", "2", "0"}, {"b", "<InstallDir>\\b.txt", "3", "1"}};
    EXPECT_EQ(AddedItemOptions(p, {"<installdir>\\B.TXT", false}), (ItemOptions{"3", true}));
    EXPECT_EQ(AddedItemOptions(p, {"<InstallDir>\\Tools", true}), (ItemOptions{"2", false}));
    EXPECT_EQ(AddedItemOptions(p, {"<InstallDir>\\None", true}), ItemOptions{});
}

// The link counts exclusions only; the restore question lists at most 30 of them, then "...".
TEST(FilesPageRules, ExclusionLinkAndRestoreQuestion) {
    const project::BuilderTexts texts = Texts();
    EXPECT_EQ(ExclusionLinkText({"Docs?E30"}, texts), "");
    EXPECT_EQ(ExclusionLinkText({"Docs?E30", "a.txt?D", "Sub?D"}, texts), "2 excluded");
    EXPECT_EQ(RestoreQuestion("C:\\Src", {"a.txt?D", "Docs?E30", "Sub\\b?D"}),
              "The following files/folders (from Source Directory \"C:\\Src\") were removed from this project.\r\n\r\n"
              "Click Yes, to add them back to the project.\r\n\r\na.txt\r\nSub\\b");
    std::vector<std::string> many;
    for (int i = 0; i < 32; ++i) many.push_back("f" + std::to_string(i) + "?D");
    const std::string question = RestoreQuestion("C:\\Src", many);
    EXPECT_NE(question.find("\r\nf29\r\n...", 0), std::string::npos) << question;
    EXPECT_EQ(question.find("f30"), std::string::npos);
}

// After choosing a source directory: a single executable is offered as the main executable (with
// its shortcuts), several are only mentioned on a first run; the tree view is offered when it is
// off, and above 10,000 entries the author is warned, No taking the source directory away again.
TEST(FilesPageRules, QuestionsAfterChoosingTheSourceDirectory) {
    testing_support::TempDir dir;
    project::BuilderContext context;
    const std::string app = dir / "App.exe", tool = dir / "Tool.exe";
    const struct {
        const char* name;
        std::vector<std::string> candidates;
        bool firstRun, noTreeView;
        size_t entries;
        std::vector<bool> answers;
        size_t asked, told;
        const char* mainExe;
        bool treeViewOff, sourceKept;
    } cases[] = {
        {"one candidate, Yes", {app}, false, false, 2, {true}, 1, 0, "<InstallDir>\\App.exe", false, true},
        {"one candidate, No", {app}, false, false, 2, {false}, 1, 0, "", false, true},
        {"two on a first run", {app, tool}, true, false, 2, {}, 0, 1, "", false, true},
        {"two later", {app, tool}, false, false, 2, {}, 0, 0, "", false, true},
        {"tree view offered, Yes", {}, false, true, 2, {true}, 1, 0, "", false, true},
        {"tree view offered, No", {}, false, true, 2, {false}, 1, 0, "", true, true},
        {"large, tree view off", {}, false, true, 10001, {}, 0, 0, "", true, true},
        {"large, go on", {}, false, false, 10001, {true}, 1, 0, "", false, true},
        {"large, stop", {}, false, false, 10001, {false}, 1, 0, "", false, false},
        {"exactly the limit", {}, false, false, 10000, {}, 0, 0, "", false, true},
    };
    for (const auto& c : cases) {
        project::Project p;
        p.sourceDir = dir.Path();
        p.options.noTreeView = c.noTreeView;
        p.sourceFiles.assign(c.entries, app);
        p.sourceSize = 5;
        ScriptedFeedback feedback;
        feedback.answers = c.answers;
        AfterSourceDirectoryChosen(p, context, c.candidates, c.firstRun, feedback);
        EXPECT_EQ(feedback.asked.size(), c.asked) << c.name;
        EXPECT_EQ(feedback.told.size(), c.told) << c.name;
        EXPECT_EQ(p.mainExe, c.mainExe) << c.name;
        EXPECT_EQ(p.shortcuts.size(), *c.mainExe ? 2u : 0u) << c.name;
        EXPECT_EQ(p.options.noTreeView, c.treeViewOff) << c.name;
        EXPECT_EQ(!p.sourceDir.empty() && p.sourceFiles.size() == c.entries && p.sourceSize == 5, c.sourceKept)
            << c.name;
    }
}

// Adding a folder asks only above 10,000 entries.
TEST(FilesPageRules, LargeFolderIsConfirmedFirst) {
    for (auto [entries, answer, asked, goOn] :
         {std::tuple{10000u, false, 0u, true}, {10001u, false, 1u, false}, {10001u, true, 1u, true}}) {
        ScriptedFeedback feedback;
        feedback.answers = {answer};
        EXPECT_EQ(ConfirmLargeFolder(entries, feedback), goOn) << entries;
        EXPECT_EQ(feedback.asked.size(), asked) << entries;
    }
}

}  // namespace
}  // namespace window
