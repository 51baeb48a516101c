// Next on the Destination page: each check in its order keeps the page or lets the wizard go on.
#include "engine/wizard/DestinationLeave.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "tests/unit/engine/ScriptedChecks.h"

namespace wizard {
namespace {

class DescribedDestination : public DestinationSystem {
public:
    std::set<std::string> folders;
    std::map<std::string, uint64_t> freeByRoot;
    actions::StageEnd commandsEnd = actions::StageEnd::Done;
    int commandRuns = 0;
    std::vector<std::string> restarts;
    bool restartStarts = true;

    bool FolderExists(const std::string& path) override { return folders.count(path) > 0; }
    uint64_t FreeBytes(const std::string& path) override {
        auto found = freeByRoot.find(path.substr(0, 3));
        return found == freeByRoot.end() ? 0 : found->second;
    }
    actions::StageEnd RunFolderSelectCommands() override {
        ++commandRuns;
        return commandsEnd;
    }
    bool RestartElevated(const std::string& arguments) override {
        restarts.push_back(arguments);
        return restartStarts;
    }
};

// "<AppVersion>" is "2.0"; "<#>" is a line break.
class VersionExpansion : public engine::RunPartsNotBuilt {
public:
    std::string ExpandText(engine::RunState& state, std::string_view text) override {
        return text::ReplaceAll(RunPartsNotBuilt::ExpandText(state, text), "<AppVersion>", "2.0");
    }
};

struct Leaving {
    explicit Leaving(const std::string& setup, const std::string& lists = "") {
        state.config = engine::SetupConfig(ini::IniDocument::Parse("[Setup]\r\n" + setup + lists));
        state.options = engine::SetupOptions(state.config.Text(setupkeys::kSetupParameters));
        state.language = engine::LanguageFile(
            "English", ini::IniDocument::Parse("[DestinationFolder]\r\n1=Bad folder\r\n5=Needed %s\r\n6=Free %s\r\n"
                                               "7=No room on %s.<#>Go on?\r\n[Messages]\r\n31=M31\r\n34=M34\r\n"));
        state.parts = &parts;
        state.productText = "Demo 2.0";
        state.installDir = " C:\\Apps\\Demo ";
        state.totalSize = 2048;
        state.system.administrator = true;
        system.freeByRoot["C:\\"] = 1u << 20;
    }
    LeaveResult Leave() { return LeaveDestination(state, ui, system, "."); }

    VersionExpansion parts;
    engine::RunState state;
    enginetest::ScriptedChecks ui;
    DescribedDestination system;
};

TEST(DestinationLeave, AGoodFolderGoesOnTrimmed) {
    Leaving run("");
    EXPECT_EQ(run.Leave().kind, LeaveResult::Kind::Next);
    EXPECT_EQ(run.state.installDir, "C:\\Apps\\Demo");
    EXPECT_TRUE(run.ui.shown.empty());
}

TEST(DestinationLeave, AFolderNameOfOneCharacterIsRefused) {
    for (const char* folder : {"", "   ", "C"}) {
        Leaving run("");
        run.state.installDir = folder;
        LeaveResult r = run.Leave();
        EXPECT_EQ(r.kind, LeaveResult::Kind::Stay) << folder;
        EXPECT_EQ(r.focus, LeaveFocus::Folder);
        EXPECT_EQ(run.ui.shown, std::vector<std::string>{"warn:Bad folder"});
    }
}

// A side-by-side installation into an existing folder that does not name this version is
// confirmed; an upgrade, another "IfInstalled", a new folder or one naming the version is not asked.
TEST(DestinationLeave, SideBySideConfirmation) {
    struct Case {
        const char* setup;
        const char* folder;
        bool exists;
        bool asked;
    };
    const Case cases[] = {
        {"IfInstalled=3\r\n", "C:\\Apps\\Demo", true, true},
        {"IfInstalled=3\r\n", "C:\\Apps\\Demo 2.0", true, false},
        {"IfInstalled=3\r\n", "C:\\Apps\\Demo", false, false},
        {"IfInstalled=3\r\nUpgradeMode=1\r\n", "C:\\Apps\\Demo", true, false},
        {"IfInstalled=2\r\n", "C:\\Apps\\Demo", true, false},
    };
    for (const Case& c : cases) {
        for (bool yes : {false, true}) {
            Leaving run(c.setup);
            run.state.installDir = c.folder;
            if (c.exists) run.system.folders.insert(c.folder);
            run.ui.answers = {yes};
            LeaveResult r = run.Leave();
            bool goesOn = !c.asked || yes;
            EXPECT_EQ(r.kind, goesOn ? LeaveResult::Kind::Next : LeaveResult::Kind::Stay) << c.setup << c.folder;
            std::vector<std::string> asked;
            if (c.asked)
                asked.push_back(std::string("yesno:Are you sure you want to install \"Demo 2.0\" in folder:\r\n") +
                                c.folder);
            EXPECT_EQ(run.ui.shown, asked) << c.setup << c.folder;
        }
    }
}

// Too little room on a lettered drive: a refusal without "AllowInstallIfNoSpace" (the message cut
// before its line separator), else a question with No as default. Network paths are not checked.
TEST(DestinationLeave, FreeSpace) {
    const std::string figures = "\r\n\r\nNeeded 2.00 KB\r\nFree 1.00 KB";
    struct Case {
        const char* setup;
        const char* folder;
        uint64_t free;
        bool answer;
        LeaveResult::Kind kind;
        std::string shown;
    };
    const Case cases[] = {
        {"AllowInstallIfNoSpace=0\r\n", "D:\\Demo", 1024, true, LeaveResult::Kind::Stay,
         "warn:No room on D:." + figures},
        {"", "D:\\Demo", 1024, false, LeaveResult::Kind::Stay, "yesNO:No room on D:.\r\nGo on?" + figures},
        {"", "D:\\Demo", 1024, true, LeaveResult::Kind::Next, "yesNO:No room on D:.\r\nGo on?" + figures},
        {"AllowInstallIfNoSpace=0\r\n", "D:\\Demo", 2048, true, LeaveResult::Kind::Next, ""},
        {"AllowInstallIfNoSpace=0\r\n", "\\\\server\\share\\Demo", 0, true, LeaveResult::Kind::Next, ""},
    };
    for (const Case& c : cases) {
        Leaving run(c.setup);
        run.state.installDir = c.folder;
        run.system.freeByRoot["D:\\"] = c.free;
        run.ui.answers = {c.answer};
        EXPECT_EQ(run.Leave().kind, c.kind) << c.setup << c.folder;
        EXPECT_EQ(run.ui.shown, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
    // A drive that cannot be asked has no room for anything.
    Leaving unknown("AllowInstallIfNoSpace=0\r\n");
    unknown.state.installDir = "Q:\\Demo";
    EXPECT_EQ(unknown.Leave().kind, LeaveResult::Kind::Stay);
}

// The custom list needs a choice while it is shown and enabled; a shown component list with
// "CompoMustSelect" needs a ticked component.
TEST(DestinationLeave, CustomListAndComponents) {
    Leaving list("");
    list.state.controls.customList = {true, true, "Pick an edition", {"Home", "Pro"}, -1};
    LeaveResult r = list.Leave();
    EXPECT_EQ(r.kind, LeaveResult::Kind::Stay);
    EXPECT_EQ(r.focus, LeaveFocus::CustomList);
    EXPECT_EQ(list.ui.shown, std::vector<std::string>{"warn:Pick an edition"});
    list.state.controls.customList.selected = 1;
    EXPECT_EQ(list.Leave().kind, LeaveResult::Kind::Next);
    list.state.controls.customList = {true, false, "Pick an edition", {"Home", "Pro"}, -1};
    EXPECT_EQ(list.Leave().kind, LeaveResult::Kind::Next);

    Leaving components("CompoMustSelect=1\r\n");
    components.state.controls.components.shown = true;
    components.state.controls.components.entries.resize(2);
    r = components.Leave();
    EXPECT_EQ(r.kind, LeaveResult::Kind::Stay);
    EXPECT_EQ(r.focus, LeaveFocus::Components);
    EXPECT_EQ(components.ui.shown, std::vector<std::string>{"warn:M34"});
    components.state.controls.components.entries[1].ticked = true;
    EXPECT_EQ(components.Leave().kind, LeaveResult::Kind::Next);
}

// The page's commands run only when an entry names the stage in exactly this spelling; an abort
// ends the run with exit code 1, a request to stay keeps the page.
TEST(DestinationLeave, FolderSelectCommands) {
    const std::string exact = "[Commands]\r\n0=a.exe*?*?At Folder Select dialog*?*?*?*?\r\n";
    const std::string upper = "[Commands]\r\n0=a.exe*?*?AT FOLDER SELECT DIALOG*?*?*?*?\r\n";
    struct Case {
        std::string commands;
        actions::StageEnd end;
        int runs;
        LeaveResult::Kind kind;
    };
    const Case cases[] = {
        {exact, actions::StageEnd::Done, 1, LeaveResult::Kind::Next},
        {exact, actions::StageEnd::StayOnPage, 1, LeaveResult::Kind::Stay},
        {exact, actions::StageEnd::Abort, 1, LeaveResult::Kind::End},
        {upper, actions::StageEnd::Abort, 0, LeaveResult::Kind::Next},
    };
    for (const Case& c : cases) {
        Leaving run("", c.commands);
        run.system.commandsEnd = c.end;
        LeaveResult r = run.Leave();
        EXPECT_EQ(run.system.commandRuns, c.runs) << c.commands;
        EXPECT_EQ(r.kind, c.kind) << c.commands;
        if (r.kind == LeaveResult::Kind::End) {
            EXPECT_EQ(r.exitCode, 1);
        }
    }
}

// All users chosen without administrator rights: the page stays whatever the answer; Yes starts the
// setup again elevated for all users in the chosen folder and ends this run when that copy started.
TEST(DestinationLeave, AllUsersWithoutRightsOffersTheRestart) {
    struct Case {
        int item;
        bool admin, yes, starts;
        LeaveResult::Kind kind;
        size_t restarts;
    };
    const Case cases[] = {
        {1, false, true, true, LeaveResult::Kind::End, 1},   {1, false, true, false, LeaveResult::Kind::Stay, 1},
        {1, false, false, true, LeaveResult::Kind::Stay, 0}, {1, true, true, true, LeaveResult::Kind::Next, 0},
        {0, false, true, true, LeaveResult::Kind::Next, 0},
    };
    for (const Case& c : cases) {
        Leaving run("");
        run.state.rawCommandLine = "\"C:\\dl\\setup.exe\" /L";
        run.state.programPath = "C:\\dl\\setup.exe";
        run.state.userFolderName = "alice";
        run.state.scopeChoiceShown = true;
        run.state.scopeChoiceItem = c.item;
        run.state.system.administrator = c.admin;
        run.system.restartStarts = c.starts;
        run.ui.answers = {c.yes};
        LeaveResult r = run.Leave();
        EXPECT_EQ(r.kind, c.kind) << c.item << c.admin << c.yes << c.starts;
        ASSERT_EQ(run.system.restarts.size(), c.restarts);
        if (c.restarts) {
            EXPECT_EQ(run.system.restarts[0], "/L /U \"alice\" /ALL /D \"C:\\Apps\\Demo\"");
        }
    }
}

}  // namespace
}  // namespace wizard
