// The whole start-up and the first activation, natively: real packages extracted into a real
// temporary folder, the system and the window answered by fakes. Each run is followed to its end
// and that end is checked: exit code, whether the clean-up ran (once), what was shown and asked.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Extraction.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSequence.h"
#include "engine/core/StartupSystem.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

// A language file with a title, one button and three messages: message 1 is the question a close
// asks ("Leave?"), and in message 26 the %s is replaced by the expected data file path, giving
// "Where is <folder>\data.zip?" when the external data file is missing; title 0 becomes the window
// title.
const char kEnglish[] =
    "[Info]\r\nlng=en\r\nid=1033\r\n[Title]\r\n0=Sample Setup\r\n[Buttons]\r\n1=Go\r\n"
    "[Messages]\r\n0=Exit Setup\r\n1=Leave?\r\n26=Where is %s?\r\n";
// The configuration every package gets unless a case passes its own ini to Package.
const char kMinimalIni[] = "[Setup]\r\nAppName=Sample\r\nAppVersion=1.0\r\n";

// Answers each system query with a fixed value and records every side effect the run asks for, so
// a test can count elevated starts, fatal boxes, redirection switches, clean-ups and restarts
// after the run has ended.
struct FakeSystem : StartupSystem {
    // The Windows temp folder the run is told about; PackageRun points it at a "temp" folder
    // inside its own TempDir, so TempFoldersLeft can see what the run left behind.
    std::string temp;
    bool administrator = true;
    // Returned by StartElevated; false plays a refused elevation, after which the run has to go on
    // without the rights.
    bool elevationAccepted = true;
    std::vector<std::string> elevated;  // arguments of each elevated start
    std::vector<std::string> fatalTitles;
    std::vector<std::string> started;
    bool redirectionOff = false;
    // redirectionSwitches counts only the calls that switch redirection off, while redirectionOff
    // holds the current state, so a test checks both that redirection was switched and that it was
    // switched back.
    int redirectionSwitches = 0;
    int cleanups = 0;
    int restarts = 0;

    std::string UserFolderName() override { return "Me Myself"; }
    bool IsAdministrator() override { return administrator; }
    bool IsWindows64() override { return true; }
    // The flag is ignored, and the registered owner stays empty, so the run has to take the user
    // name from UserFolderName.
    SystemInfo ReadSystemInfo(bool) override {
        SystemInfo info;
        info.windowsName = "Windows 10";
        info.registeredOrganization = "Org";
        return info;
    }
    uint32_t SystemLanguageId(int64_t) override { return 1033; }
    std::string WindowsTempFolder() override { return temp; }
    // Like the real one, a name that exists is never taken.
    std::optional<std::string> CreateSetupTempFolder() override {
        // The name is always the same, so a test that creates "VITMP7" in advance makes
        // create_directory return false and the run gets no temporary folder.
        std::string folder = JoinPath(temp, "VITMP7");
        if (!stdfs::create_directory(folder)) return std::nullopt;
        return folder;
    }
    std::string LocalDateTimeText() override { return "today"; }
    // Returns bare file names, not paths, of the regular files directly inside the folder whose
    // names end in the suffix, compared without regard to case.
    std::vector<std::string> FileNamesEndingIn(const std::string& folder, std::string_view suffix) override {
        std::vector<std::string> names;
        for (const auto& e : stdfs::directory_iterator(folder))
            if (e.is_regular_file() && text::EndsWithNoCase(e.path().filename().string(), suffix))
                names.push_back(e.path().filename().string());
        return names;
    }
    bool StartElevated(const std::string&, const std::string& arguments) override {
        // The exact argument text is kept, so a test compares the whole command line of the
        // elevated copy, such as "/S /U \"Me Myself\"".
        elevated.push_back(arguments);
        return elevationAccepted;
    }
    void StartProgram(const std::string& program, const std::string&, const std::string&) override {
        started.push_back(program);
    }
    void ShowFatalError(const std::string&, const std::string& title) override { fatalTitles.push_back(title); }
    void DisableFileRedirection(RunState&) override {
        redirectionOff = true;
        ++redirectionSwitches;
    }
    void RestoreFileRedirection(RunState&) override { redirectionOff = false; }
    // Removes the folder only when state.tempDir is set; a run that found its folder name taken
    // leaves tempDir empty, and the folder that was already there survives.
    void Cleanup(RunState& state) override {
        ++cleanups;
        if (!state.tempDir.empty()) stdfs::remove_all(state.tempDir);
    }
    void RestartWindows() override {
        // Checks the order: a restart is only valid once exactly one clean-up has run.
        EXPECT_EQ(cleanups, 1) << "the restart comes after the clean-up";
        ++restarts;
    }
};

// Keeps what the run shows and asks, and answers the yes/no question and the file choice with
// values the test sets beforehand.
struct FakeWindow : StartupWindow {
    bool shown = false;
    bool offScreen = false;
    bool nextEnabled = true;
    std::string title;
    std::vector<std::string> warnings;
    std::vector<std::string> questions;
    bool answerYes = true;
    std::optional<std::string> chosenFile;

    bool LoadPictures(const std::string& wizardBitmap, const std::string&) override {
        // A one-byte "viwizard.bmp" such as "x" makes this fail, which is how the tests reach exit
        // code 2; a package without the bitmap passes.
        return !stdfs::exists(wizardBitmap) || stdfs::file_size(wizardBitmap) > 2;  // a tiny file stands for a bad one
    }
    void MoveOffScreen() override { offScreen = true; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void SetTitle(const std::string& t) override { title = t; }
    void SetButtonText(WizardButton, const std::string&) override {}
    void EnableButton(WizardButton button, bool enabled) override {
        // Only the Next button's state is kept, because only that one is checked.
        if (button == WizardButton::Next) nextEnabled = enabled;
    }
    void ShowWarning(const std::string& text, const std::string&) override { warnings.push_back(text); }
    bool AskYesNo(const std::string& text, const std::string&) override {
        questions.push_back(text);
        return answerYes;
    }
    // Nothing means the user chose no file.
    std::optional<std::string> ChooseDataFile() override { return chosenFile; }
};

// The parts a test wants to end the run, and a record of the install run.
struct FakeParts : RunPartsNotBuilt {
    // When set, the matching part returns this end and stops the run there; nothing lets the run
    // go on past that part.
    std::optional<RunEnd> variablesEnd;
    std::optional<RunEnd> requirementsEnd;
    bool commandsAbort = false;
    // A snapshot of the redirection state taken while the requirement checks run; it is read
    // through system, which PackageRun sets before any run.
    bool redirectionOffDuringChecks = false;
    FakeSystem* system = nullptr;
    bool needsAdministrator = false;
    // Counts the install runs: one for a silent run that gets through the start-up, none for a run
    // that ended before it.
    int installs = 0;

    bool NeedsAdministrator(const RunState&) override { return needsAdministrator; }

    std::optional<RunEnd> DefineVariables(RunState&) override { return variablesEnd; }
    std::optional<RunEnd> CheckRequirements(RunState&) override {
        redirectionOffDuringChecks = system->redirectionOff;
        return requirementsEnd;
    }
    // Returning false makes the run end with code 1, as the "a command aborts" case expects.
    bool RunCommands(RunState&, std::string_view) override { return !commandsAbort; }
    RunEnd InstallSilently(RunState&) override {
        ++installs;
        return RunEnd{};
    }
    RunEnd FinishActions(RunState&) override { return RunEnd{exitcode::kSuccess, true, true}; }
};

// Returned by value, so each case can chain its own change (TruncateBy, AddSetupFile,
// OmitSetupIni, RawSetupArchive) onto a fresh package.
PackageAssembler Package(const std::string& ini = kMinimalIni) {
    PackageAssembler p(FillerEngineImage());
    p.SetupIni(ini).AddSetupFile("Englishvi.lng", kEnglish);
    return p;
}

// One run of a package from its start to the end of the first activation.
struct PackageRun {
    // Holds the package file, the fake temp folder and any external data file the test places
    // beside the program.
    TempDir dir;
    FakeSystem system;
    FakeWindow window;
    FakeParts parts;
    RunState state;
    // Declared after state, system, window and parts because it refers to them, and members are
    // built in the order they are declared.
    StartupContext context{state, system, window, parts};

    // The raw command line is the quoted program path followed by each argument after a space:
    // {"/S", "/L"} gives "\"<dir>\\setup.exe\" /S /L". The program's file name is what a fatal box
    // uses as its title.
    PackageRun(const PackageAssembler& package, std::vector<std::string> args,
               const std::string& fileName = "setup.exe") {
        stdfs::create_directories(dir / "temp");
        system.temp = dir / "temp";
        // Must be set before the run, because CheckRequirements reads the redirection state
        // through this pointer.
        parts.system = &system;
        state.programPath = dir / fileName;
        EXPECT_TRUE(package.WriteTo(state.programPath));
        state.rawCommandLine = "\"" + state.programPath + "\"";
        for (const std::string& a : args) state.rawCommandLine += " " + a;
        state.commandLine = CommandLine(std::move(args));
        state.parts = &parts;
    }
    // The end of the start-up and the first activation; nothing when the wizard waits for the user.
    std::optional<RunEnd> ToFirstPage() {
        std::optional<RunEnd> end = RunStartup(context);
        // FirstActivation runs only when the start-up itself did not end the run, so an end from
        // either step is returned. Nothing comes back only when the wizard is left waiting.
        return end ? end : FirstActivation(context);
    }
    // True while anything is left in the fake Windows temp folder, such as a "VITMP7" folder that
    // was never removed.
    bool TempFoldersLeft() const { return !stdfs::is_empty(system.temp); }
};

}  // namespace

// Each package runs with "/S /L", and whatever went wrong, it must reach an end with the expected
// code. The end must clean up exactly once, show no box and no window, and leave the temp folder
// empty. Only the plain package and the one whose option allows the user information page reach
// the install run.
TEST(StartupSequence, SilentRunsEndWithTheirCodesAndCleanUpOnce) {
    struct Case {
        const char* what;
        PackageAssembler package;
        int code;
        int installs;
    } cases[] = {
        {"plain", Package(), 0, 1},
        {"no trailer", Package().TruncateBy(13), 1, 0},
        {"wizard bitmap not loadable", Package().AddSetupFile("viwizard.bmp", "x"), 2, 0},
        {"no language file", Package().RawSetupArchive(RawStoredZip({{"visetup.ini", kMinimalIni}})), 4, 0},
        {"visetup.ini missing", Package().OmitSetupIni(), 6, 0},
        {"-nosilent", Package("[Setup]\r\nSetupParameters=-hidelng -NoSilent\r\n"), 5, 0},
        {"user information page", Package("[Setup]\r\nDialogUserInfo=1\r\n"), 5, 0},
        {"user information allowed by option",
         Package("[Setup]\r\nDialogUserInfo=1\r\nSetupParameters=-silentinstalluserinfo\r\n"), 0, 1},
        {"external data file missing", Package("[Setup]\r\nPackageType=1\r\nDataFileName=data.zip\r\n"), 11, 0},
    };
    for (Case& c : cases) {
        PackageRun run(c.package, {"/S", "/L"});
        std::optional<RunEnd> end = run.ToFirstPage();
        ASSERT_TRUE(end) << c.what << ": a silent run always ends in the first activation";
        // The clean-up count is read after EndRun, so a clean-up done while the run ends is
        // counted too.
        EXPECT_EQ(EndRun(run.state, run.system, *end), c.code) << c.what;
        EXPECT_EQ(run.system.cleanups, 1) << c.what;
        EXPECT_EQ(run.parts.installs, c.installs) << c.what;
        EXPECT_TRUE(run.system.fatalTitles.empty()) << c.what << ": no box in a silent run";
        EXPECT_FALSE(run.window.shown) << c.what;
        EXPECT_FALSE(run.TempFoldersLeft()) << c.what;
        EXPECT_EQ(run.system.restarts, 0);
    }
}

TEST(StartupSequence, FatalErrorsAreLoggedAndShownUnlessSilent) {
    // Two languages, the default matches neither: the language fails after "/L" switched the log on.
    PackageRun silent(Package("[Setup]\r\nDefaultLanguage=None\r\n").AddSetupFile("Deutschvi.lng", "[Info]\r\n"),
                      {"/L", "/S"});
    // With two language files and a default matching neither, no language can be picked. "/L" was
    // handled first, so the failure with code 4 is the last line of the log.
    std::optional<RunEnd> end = silent.ToFirstPage();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exitCode, 4);
    ASSERT_FALSE(silent.state.log.Lines().empty());
    EXPECT_EQ(silent.state.log.Lines().back(), "FATAL ERROR=4-Language file is not found.");

    // Without "/S" the same kind of failure shows a single fatal box, and its title is the
    // program's file name, spaces included.
    PackageRun shown(Package().AddSetupFile("viwizard.bmp", "x"), {}, "my setup.exe");
    end = shown.ToFirstPage();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exitCode, 2);
    EXPECT_EQ(shown.system.fatalTitles, std::vector<std::string>{"my setup.exe"});
}

// In the table, a halt from the variables comes before redirection is ever switched off, so there
// are zero switches. A failed requirement or an aborted command comes after one switch. Every case
// ends asking for the clean-up, with redirection back on and nothing installed.
TEST(StartupSequence, PartsThatEndTheRunRestoreFileRedirection) {
    struct Case {
        const char* what;
        std::optional<RunEnd> variables;
        std::optional<RunEnd> requirements;
        bool commandsAbort;
        int code;
        int redirectionSwitches;
    } cases[] = {
        {"a variable halts the setup", RunEnd{5}, std::nullopt, false, 5, 0},
        {"a requirement fails", std::nullopt, RunEnd{5}, false, 5, 1},
        {"a command aborts", std::nullopt, std::nullopt, true, 1, 1},
    };
    for (const Case& c : cases) {
        PackageRun run(Package("[Setup]\r\nSystemType=1\r\n"), {"/S"});
        run.parts.variablesEnd = c.variables;
        run.parts.requirementsEnd = c.requirements;
        run.parts.commandsAbort = c.commandsAbort;
        std::optional<RunEnd> end = run.ToFirstPage();
        ASSERT_TRUE(end) << c.what;
        EXPECT_EQ(end->exitCode, c.code) << c.what;
        EXPECT_TRUE(end->cleanup) << c.what;
        EXPECT_EQ(run.system.redirectionSwitches, c.redirectionSwitches) << c.what;
        EXPECT_FALSE(run.system.redirectionOff) << c.what;
        EXPECT_EQ(run.parts.installs, 0) << c.what;
    }
    // Even the plain package has redirection switched off while the requirements are checked.
    PackageRun checked(Package(), {"/S"});
    ASSERT_TRUE(checked.ToFirstPage());
    EXPECT_TRUE(checked.parts.redirectionOffDuringChecks);
    PackageRun skipped(Package(), {"/S", "/N"});
    skipped.parts.requirementsEnd = RunEnd{5};
    // With "/N" the failing requirement is never asked, so the run installs and ends with 0.
    EXPECT_EQ(skipped.ToFirstPage()->exitCode, 0) << "\"/N\" skips the requirement checks";
}

// A program named "setup_Admin.exe", run without the rights, starts an elevated copy with "/S /U"
// and the quoted user folder name before anything is unpacked, so there is nothing to clean. A
// refused "/RUNAS" goes on and installs, and an administrator starts no copy.
TEST(StartupSequence, RelaunchWithAdministratorRights) {
    PackageRun accepted(Package(), {"/S"}, "setup_Admin.exe");
    accepted.system.administrator = false;
    std::optional<RunEnd> end = accepted.ToFirstPage();
    ASSERT_TRUE(end);
    EXPECT_EQ(EndRun(accepted.state, accepted.system, *end), 0);
    EXPECT_EQ(accepted.system.cleanups, 0) << "the elevated copy takes over the run";
    EXPECT_EQ(accepted.system.elevated, std::vector<std::string>{"/S /U \"Me Myself\""});
    EXPECT_FALSE(accepted.TempFoldersLeft()) << "nothing was unpacked";

    PackageRun refused(Package(), {"/S", "/RUNAS"});
    refused.system.administrator = false;
    refused.system.elevationAccepted = false;
    end = refused.ToFirstPage();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exitCode, 0);
    EXPECT_EQ(refused.parts.installs, 1) << "a refused elevation goes on without administrator rights";

    PackageRun already(Package(), {"/S", "/RUNAS"});
    ASSERT_TRUE(already.ToFirstPage());
    EXPECT_TRUE(already.system.elevated.empty());
}

// A package that itself needs the rights is known only once unpacked: the elevated copy takes over
// and this run cleans its temporary folder; a copy started for the rights ("/U") starts no other.
TEST(StartupSequence, RelaunchForAPackageThatNeedsAdministratorRights) {
    // A non-administrator whose unpacked package needs the rights starts an elevated copy,
    // installs nothing and removes its own temporary folder.
    PackageRun needing(Package(), {"/S"});
    needing.system.administrator = false;
    needing.parts.needsAdministrator = true;
    std::optional<RunEnd> end = needing.ToFirstPage();
    ASSERT_TRUE(end);
    EXPECT_EQ(EndRun(needing.state, needing.system, *end), 0);
    EXPECT_EQ(needing.system.elevated, std::vector<std::string>{"/S /U \"Me Myself\""});
    EXPECT_EQ(needing.system.cleanups, 1);
    EXPECT_FALSE(needing.TempFoldersLeft());
    EXPECT_EQ(needing.parts.installs, 0);

    // "/U" marks the run as the elevated copy, so it installs even without the rights rather than
    // starting yet another copy.
    PackageRun copy(Package(), {"/S", "/U", "Me Myself"});
    copy.system.administrator = false;
    copy.parts.needsAdministrator = true;
    ASSERT_TRUE(copy.ToFirstPage());
    EXPECT_TRUE(copy.system.elevated.empty());
    EXPECT_EQ(copy.parts.installs, 1);

    PackageRun administrator(Package(), {"/S"});
    administrator.parts.needsAdministrator = true;
    ASSERT_TRUE(administrator.ToFirstPage());
    EXPECT_TRUE(administrator.system.elevated.empty());
    EXPECT_EQ(administrator.parts.installs, 1);
}

// With "VITMP7" already present, the run ends with code 3, records no temporary folder and leaves
// the existing folder in place.
TEST(StartupSequence, TakenTemporaryFolderEndsWith3AndIsNotRemoved) {
    PackageRun run(Package(), {"/S"});
    std::string taken = JoinPath(run.system.temp, "VITMP7");
    stdfs::create_directories(taken);
    std::optional<RunEnd> end = run.ToFirstPage();
    ASSERT_TRUE(end);
    EXPECT_EQ(EndRun(run.state, run.system, *end), 3);
    EXPECT_TRUE(run.state.tempDir.empty());
    EXPECT_TRUE(stdfs::exists(taken)) << "only a folder this run created is cleaned";
}

TEST(StartupSequence, InteractiveRunWaitsOnItsFirstPage) {
    // An interactive run is left waiting with the window shown on screen, Next enabled and the
    // title from the language file. The current page is the language page, and the user and
    // company come from the fake system.
    PackageRun run(Package("[Setup]\r\nDialogWelcome=1\r\n"), {});
    EXPECT_FALSE(run.ToFirstPage());
    EXPECT_TRUE(run.window.shown);
    EXPECT_FALSE(run.window.offScreen);
    EXPECT_TRUE(run.window.nextEnabled);
    EXPECT_EQ(run.window.title, "Sample Setup");
    EXPECT_EQ(run.state.currentPage, kPageLanguage);
    EXPECT_EQ(run.state.userName, "Me Myself") << "no registered owner: the user-folder name";
    EXPECT_EQ(run.state.userCompany, "Org");
    EXPECT_EQ(run.system.cleanups, 0);
}

// Each case first brings an interactive run to its waiting page, then moves it to the case's page
// and asks to close. Before the start-up completed, the run ends with 1 without asking. On
// Welcome, "Leave?" is asked and yes ends with 0 and a clean-up. During the install run, yes only
// sets cancelRequested and the window stays open. On Finish nothing is asked, and the run ends
// with 0, a clean-up and one restart.
TEST(StartupSequence, ClosingTheWindow) {
    struct Case {
        const char* what;
        int page;
        bool answerYes;
        std::optional<int> code;  // nothing: the window stays open
        bool cleanup;
        bool asked;
        bool cancelRequested;
    } cases[] = {
        {"before the start-up completed", kPageNone, true, 1, false, false, false},
        {"confirmed", kPageWelcome, true, 0, true, true, false},
        {"declined", kPageWelcome, false, std::nullopt, false, true, false},
        {"during the install run", kPageInstalling, true, std::nullopt, false, true, true},
        {"on the Finish page", kPageFinish, true, 0, true, false, false},
    };
    for (const Case& c : cases) {
        PackageRun run(Package(), {});
        ASSERT_FALSE(run.ToFirstPage()) << c.what;
        run.state.currentPage = c.page;
        run.window.answerYes = c.answerYes;
        std::optional<RunEnd> end = CloseRequested(run.context);
        EXPECT_EQ(end.has_value(), c.code.has_value()) << c.what;
        if (end) {
            EXPECT_EQ(EndRun(run.state, run.system, *end), *c.code) << c.what;
            EXPECT_EQ(run.system.cleanups, c.cleanup ? 1 : 0) << c.what;
        }
        EXPECT_EQ(run.window.questions, c.asked ? std::vector<std::string>{"Leave?"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(run.state.cancelRequested, c.cancelRequested) << c.what;
        EXPECT_EQ(run.system.restarts, c.page == kPageFinish ? 1 : 0) << c.what;
    }
}

TEST(StartupSequence, MissingExternalDataFileIsAskedFor) {
    const std::string ini = "[Setup]\r\nPackageType=1\r\nDataFileName=data.zip\r\n";
    // No file chosen: one warning naming the expected path beside the program, then exit code 11.
    PackageRun declined(Package(ini), {});
    std::optional<RunEnd> end = declined.ToFirstPage();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exitCode, 11);
    ASSERT_EQ(declined.window.warnings.size(), 1u);
    EXPECT_EQ(declined.window.warnings[0], "Where is " + (declined.dir / "data.zip") + "?");

    // A file the user picks elsewhere becomes the external data file, and the run goes on to wait
    // on its first page.
    PackageRun chosen(Package(ini), {});
    ASSERT_TRUE(fs::WriteWholeFile(chosen.dir / "elsewhere.zip", "PK"));
    chosen.window.chosenFile = chosen.dir / "elsewhere.zip";
    EXPECT_FALSE(chosen.ToFirstPage());
    EXPECT_EQ(chosen.state.externalDataFile, chosen.dir / "elsewhere.zip");

    // A data file already beside the program is found without asking, so the silent run succeeds.
    PackageRun beside(Package(ini), {"/S"});
    ASSERT_TRUE(fs::WriteWholeFile(beside.dir / "data.zip", "PK"));
    EXPECT_EQ(beside.ToFirstPage()->exitCode, 0);
    EXPECT_EQ(beside.state.externalDataFile, beside.dir / "data.zip");
}
