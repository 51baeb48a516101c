// The command interpreter on Linux: a run state with a small variable list, the system a recorder.
// Each test states the rule it holds the interpreter to.
#include "engine/actions/CommandInterpreter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

// "<InstallDir>", "<ExitCode>" and the test's own variables; GETVARIABLES is counted.
class TestParts : public engine::RunPartsNotBuilt {
public:
    std::map<std::string, std::string> values;
    int redefinitions = 0;
    bool redefinitionHalts = false;

    std::string ExpandText(engine::RunState& state, std::string_view text) override {
        std::string out = text::ReplaceAllNoCase(text, "<ExitCode>", state.lastExitCode);
        out = text::ReplaceAllNoCase(out, "<InstallDir>", state.installDir);
        for (const auto& [name, value] : values) out = text::ReplaceAllNoCase(out, name, value);
        return out;
    }
    bool RedefineVariables(engine::RunState&) override {
        ++redefinitions;
        return !redefinitionHalts;
    }
};

// Keeps the files and folders a test puts there and records, in order, what the commands did.
class RecordingCommandSystem : public CommandSystem {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::map<std::string, unsigned long> exitCodes;  // of the programs that start
    bool answerYes = false;
    bool fontsLoad = true;
    std::vector<std::string> journal;
    std::vector<ProgramStart> started;

    bool FileExists(const std::string& path) override { return files.count(path) > 0; }
    bool DirectoryExists(const std::string& path) override { return folders.count(path) > 0; }
    std::optional<std::string> ReadWholeFile(const std::string& path) override {
        auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool WriteWholeFile(const std::string& path, const std::string& bytes) override {
        journal.push_back("write " + path);
        files[path] = bytes;
        return true;
    }
    std::optional<unsigned long> StartProgram(const ProgramStart& start) override {
        started.push_back(start);
        journal.push_back("start " + start.file + " " + start.parameters);
        auto it = exitCodes.find(start.file);
        if (it == exitCodes.end()) return std::nullopt;
        return start.wait ? it->second : 0;
    }
    void OpenWithShell(const std::string& target, WindowShow, bool openVerb) override {
        journal.push_back(std::string(openVerb ? "open " : "shell ") + target);
    }
    void PumpMessages() override {}
    void ShowInformation(const std::string& message) override { journal.push_back("info " + message); }
    void ShowWarning(const std::string& message) override { journal.push_back("warning " + message); }
    bool AskYesNo(const std::string& question) override {
        journal.push_back("ask " + question);
        return answerYes;
    }
    void SetCurrentFolder(const std::string& path) override { journal.push_back("cd " + path); }
    void SwitchRedirection(bool off) override { journal.push_back(off ? "redirection off" : "redirection on"); }
    void NotifyAssociationsChanged() override { journal.push_back("associations"); }
    void ReloadWallpaper() override { journal.push_back("wallpaper"); }
    bool AddFont(const std::string& path) override {
        journal.push_back("add font " + path);
        return fontsLoad;
    }
    bool RemoveFont(const std::string& path) override {
        journal.push_back("remove font " + path);
        return fontsLoad;
    }
    void PostFontChange() override { journal.push_back("font change"); }
    void BroadcastEnvironmentChange() override { journal.push_back("environment"); }
};

struct Fixture {
    Fixture() {
        state.parts = &parts;
        state.installDir = "C:\\App";
        state.system.windows64 = true;
    }

    // [Commands] from records "command*?parameters*?show*?stage*?wait*?bits*?admin".
    void Commands(const std::vector<std::string>& records, const std::string& more = "",
                  const std::string& options = "") {
        std::string section = "[Setup]\r\nSetupParameters=" + options + "\r\n[Commands]\r\n";
        for (size_t i = 0; i < records.size(); ++i) section += std::to_string(i) + "=" + records[i] + "\r\n";
        state.config = engine::SetupConfig(ini::IniDocument::Parse(section + more));
        state.options = engine::SetupOptions(options);
    }
    std::string Log(logformat::LogSection section, int key) const {
        return log.Document().ReadString(logformat::SectionName(section), std::to_string(key));
    }

    TestParts parts;
    engine::RunState state;
    RecordingCommandSystem system;
    UninstallLog log;
};

std::string Record(const std::string& command, const std::string& parameters, const std::string& stage,
                   const std::string& wait = "No", const std::string& bits = "Any", const std::string& admin = "No",
                   const std::string& show = "NORMAL") {
    return text::JoinRecord({command, parameters, show, stage, wait, bits, admin});
}

// A record runs only for its own caller's stage (any case), only on the Windows its bitness field
// allows, and only with exactly seven fields.
TEST(CommandInterpreter, StageBitnessAndFieldCount) {
    struct Case {
        std::string record;
        CommandCaller caller;
        bool windows64;
        bool runs;
    } cases[] = {
        {Record("C:\\a.exe", "", "before installation"), CommandCaller::BeforeInstallation, true, true},
        {Record("C:\\a.exe", "", "BEFORE INSTALLATION"), CommandCaller::AfterInstallation, true, false},
        {Record("C:\\a.exe", "", "AT FOLDER SELECT DIALOG"), CommandCaller::FolderSelect, false, true},
        {Record("C:\\a.exe", "", "At User Information Dialog"), CommandCaller::UserInformation, true, true},
        {Record("C:\\a.exe", "", " AFTER INSTALLATION"), CommandCaller::AfterInstallation, true, false},
        {Record("C:\\a.exe", "", "AFTER INSTALLATION", "No", "32-bit"), CommandCaller::AfterInstallation, true, false},
        {Record("C:\\a.exe", "", "AFTER INSTALLATION", "No", "32-bit"), CommandCaller::AfterInstallation, false, true},
        {Record("C:\\a.exe", "", "AFTER INSTALLATION", "No", "64-bit"), CommandCaller::AfterInstallation, false, false},
        {Record("C:\\a.exe", "", "AFTER INSTALLATION", "No", "64-bit"), CommandCaller::AfterInstallation, true, true},
        {"C:\\a.exe*?*?NORMAL*?AFTER INSTALLATION*?No*?Any", CommandCaller::AfterInstallation, true, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.state.system.windows64 = c.windows64;
        f.system.files["C:\\a.exe"] = "";
        f.system.exitCodes["C:\\a.exe"] = 0;
        f.Commands({c.record});
        if (c.caller == CommandCaller::AfterInstallation)
            RunInstallRunCommands(f.state, f.system, f.log);
        else
            RunStageCommands(c.caller, f.state, f.system);
        EXPECT_EQ(f.system.started.size(), c.runs ? 1u : 0u) << c.record;
    }
}

// The show, wait and administrator fields reach the program runner; "YES" and "+" in any case.
TEST(CommandInterpreter, ProgramStartFields) {
    struct Case {
        const char* show;
        const char* wait;
        const char* admin;
        WindowShow expectedShow;
        bool waits;
        bool elevated;
    } cases[] = {
        {"MAXIMIZED", "yes", "+", WindowShow::Maximized, true, true},
        {"minimized", "+", "no", WindowShow::Minimized, true, false},
        {"Hide", "No", "YES", WindowShow::Hidden, false, true},
        {"SW_SHOW", "", "No", WindowShow::Normal, false, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.system.files["C:\\a.exe"] = "";
        f.system.exitCodes["C:\\a.exe"] = 0;
        f.Commands({Record("C:\\a.exe", "/x", "AFTER INSTALLATION", c.wait, "Any", c.admin, c.show)});
        RunInstallRunCommands(f.state, f.system, f.log);
        ASSERT_EQ(f.system.started.size(), 1u);
        EXPECT_EQ(f.system.started[0].show, c.expectedShow) << c.show;
        EXPECT_EQ(f.system.started[0].wait, c.waits) << c.wait;
        EXPECT_EQ(f.system.started[0].elevated, c.elevated) << c.admin;
    }
}

// A condition acts only when both sides, expanded again, are equal respecting case; "MSG(" shows,
// "HALT(" requests the abort, "STOP(" keeps the page; silent runs show nothing but still abort. A
// condition whose parameters hold no "(" is a program name for the shell.
TEST(CommandInterpreter, Conditions) {
    struct Case {
        std::string command, parameters;
        bool silent;
        std::vector<std::string> journal;
        bool abort, stay;
    } cases[] = {
        {"IF <A>=1", "MSG(Hello <A>)", false, {"info Hello 1"}, false, false},
        {"IF <A>=2", "MSG(Hello)", false, {}, false, false},
        {"IF <B>=yes", "MSG(Hello)", false, {}, false, false},
        {"IF <B>=YES", "msg(Hello)", false, {"info Hello"}, false, false},
        {"IF <A>=1", "HALT(Need rights)", false, {"warning Need rights"}, true, false},
        {"IF <A>=1", "HALT(Need rights)", true, {}, true, false},
        {"IF <A>=1", "HALT()", false, {}, true, false},
        {"IF <A>=1", "STOP(Pick another folder)", false, {"warning Pick another folder"}, false, true},
        {"IF <A>=1", "MSG(Hello)", true, {}, false, false},
        {"IF <A>=1", "ECHO(x)", false, {}, false, false},
        {"IF <A>=1", "MSG", false, {"shell IF 1=1"}, false, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.parts.values = {{"<A>", "1"}, {"<B>", "YES"}};
        f.state.silent = c.silent;
        f.state.abortRequested = true;  // cleared by the command
        f.Commands({Record(c.command, c.parameters, "BEFORE INSTALLATION")});
        StageEnd end = RunStageCommands(CommandCaller::BeforeInstallation, f.state, f.system);
        EXPECT_EQ(f.system.journal, c.journal) << c.command << " " << c.parameters;
        EXPECT_EQ(f.state.abortRequested, c.abort) << c.command << " " << c.parameters;
        EXPECT_EQ(f.state.stayOnPage, c.stay) << c.command << " " << c.parameters;
        EXPECT_EQ(end, c.abort ? StageEnd::Abort : StageEnd::Done);
    }
}

// Callers before the install run stop at an abort; the page stages also stop at stay-on-page and
// skip the rest of the stage. A flag left from an earlier stage does not stop a later one.
TEST(CommandInterpreter, StageStopsAtHaltAndStop) {
    Fixture f;
    f.parts.values = {{"<A>", "1"}};
    f.Commands({Record("IF <A>=1", "STOP(no)", "AT FOLDER SELECT DIALOG"),
                Record("first.exe", "", "AT FOLDER SELECT DIALOG"),
                Record("user.exe", "", "AT USER INFORMATION DIALOG"),
                Record("IF <A>=1", "HALT(x)", "BEFORE INSTALLATION"), Record("late.exe", "", "BEFORE INSTALLATION")});
    EXPECT_EQ(RunStageCommands(CommandCaller::FolderSelect, f.state, f.system), StageEnd::StayOnPage);
    EXPECT_EQ(RunStageCommands(CommandCaller::UserInformation, f.state, f.system), StageEnd::Done);
    EXPECT_EQ(RunStageCommands(CommandCaller::BeforeInstallation, f.state, f.system), StageEnd::Abort);
    EXPECT_EQ(f.system.journal, (std::vector<std::string>{"warning no", "shell user.exe", "warning x"}));

    // In the install run they only show their message.
    Fixture run;
    run.parts.values = {{"<A>", "1"}};
    run.Commands({Record("IF <A>=1", "HALT(x)", "AFTER INSTALLATION"), Record("next.exe", "", "AFTER INSTALLATION")});
    RunInstallRunCommands(run.state, run.system, run.log);
    EXPECT_EQ(run.system.journal, (std::vector<std::string>{"warning x", "shell next.exe"}));
}

// "<ExitCode>" is the exit code of the last program the runner started: the code when it was waited
// for, "0" when not; a program that cannot start and a document leave it unchanged.
TEST(CommandInterpreter, ExitCodeChain) {
    Fixture f;
    for (const char* program : {"C:\\seven.exe", "C:\\show.exe", "C:\\nowait.exe", "C:\\broken.exe"})
        f.system.files[program] = "";
    f.system.exitCodes = {{"C:\\seven.exe", 7}, {"C:\\show.exe", 0}, {"C:\\nowait.exe", 9}};
    f.Commands({
        Record("C:\\seven.exe", "", "AFTER INSTALLATION", "YES"),
        Record("C:\\broken.exe", "", "AFTER INSTALLATION", "YES"),
        Record("readme.txt", "", "AFTER INSTALLATION", "YES"),
        Record("C:\\show.exe", "after-seven <ExitCode>", "AFTER INSTALLATION"),
        Record("C:\\seven.exe", "", "AFTER INSTALLATION", "YES"),
        Record("C:\\nowait.exe", "", "AFTER INSTALLATION", "NO"),
        Record("C:\\show.exe", "after-nowait <ExitCode>", "AFTER INSTALLATION"),
    });
    RunInstallRunCommands(f.state, f.system, f.log);
    std::vector<std::string> parameters;
    for (const ProgramStart& s : f.system.started)
        if (s.file == "C:\\show.exe") parameters.push_back(s.parameters);
    EXPECT_EQ(parameters, (std::vector<std::string>{"after-seven 7", "after-nowait 0"}));
}

// Uninstall-stage records go to their section with the command and parameters expanded, except
// "<ExitCode>" (kept for the uninstaller unless "-exitcodeun"); the other fields as written; an
// identical record once; no other stage is recorded and nothing is run for them.
TEST(CommandInterpreter, UninstallStagesRecorded) {
    using logformat::LogSection;
    for (bool exitCodeNow : {false, true}) {
        Fixture f;
        f.state.installDir = "C:\\Program Files\\App";
        f.state.lastExitCode = "3";
        f.Commands(
            {
                Record("<InstallDir>\\stop.exe", "<ExitCode> <InstallDir>\\log.txt", "start uninstallation", "Yes",
                       "Any", "+", "HIDE"),
                Record("<InstallDir>\\bye.exe", "", "BEFORE UNINSTALLATION"),
                Record("<InstallDir>\\bye.exe", "", "BEFORE UNINSTALLATION"),
                Record("cmd.exe", "/C echo <exitcode>", "AFTER UNINSTALLATION"),
                Record("C:\\later.exe", "", "AFTER INSTALLATION"),
                Record("C:\\32.exe", "", "AFTER UNINSTALLATION", "No", "32-bit"),
            },
            "", exitCodeNow ? "-exitcodeun" : "");
        RunInstallRunCommands(f.state, f.system, f.log);
        const std::string code = exitCodeNow ? "3" : "<ExitCode>";
        EXPECT_EQ(f.Log(LogSection::ExecAtUninstallStart, 0),
                  "C:\\Program Files\\App\\stop.exe*?" + code + " \"C:\\Program Files\\App\\log.txt\"*?HIDE*?Yes*?+");
        EXPECT_EQ(f.Log(LogSection::ExecBeforeUninstall, 0), "C:\\Program Files\\App\\bye.exe*?*?NORMAL*?No*?No");
        EXPECT_EQ(f.Log(LogSection::ExecBeforeUninstall, 1), "");
        EXPECT_EQ(f.Log(LogSection::ExecAfterUninstall, 0), "cmd.exe*?/C echo " + code + "*?NORMAL*?No*?No");
        EXPECT_EQ(f.Log(LogSection::ExecAfterUninstall, 1), "");
        EXPECT_EQ(f.system.journal, (std::vector<std::string>{"shell C:\\later.exe"}));
    }
}

// A program gets its parameters with each expanded value as one argument; a text that is not an
// existing file goes to the shell alone.
TEST(CommandInterpreter, ProgramParametersQuoted) {
    Fixture f;
    f.state.installDir = "C:\\Program Files\\App";
    f.parts.values = {{"<UserName>", "Tom & \"Jerry\""}};
    f.system.files["C:\\Windows\\cmd.exe"] = "";
    f.system.exitCodes["C:\\Windows\\cmd.exe"] = 0;
    f.Commands({Record("C:\\Windows\\cmd.exe", "/C echo <UserName> > <InstallDir>\\user.txt", "AFTER INSTALLATION"),
                Record("https://example.com/?u=<UserName>", "ignored", "AFTER INSTALLATION")});
    RunInstallRunCommands(f.state, f.system, f.log);
    EXPECT_EQ(f.system.journal,
              (std::vector<std::string>{
                  "start C:\\Windows\\cmd.exe /C echo \"Tom & Jerry\" > \"C:\\Program Files\\App\\user.txt\"",
                  "shell https://example.com/?u=Tom & \"Jerry\""}));
}

// The keyword commands, any case, the whole command only.
TEST(CommandInterpreter, Keywords) {
    struct Case {
        std::string command, parameters;
        bool windows64;
        std::vector<std::string> journal;
    } cases[] = {
        {"wow64off", "", true, {"redirection off"}},
        {"WOW64OFF", "", false, {}},
        {"Wow64On", "", true, {"redirection on"}},
        {"SetCurrentDir", "", true, {"cd C:\\App"}},
        {"SETCURRENTDIR", "\"C:\\Data\"", true, {"cd C:\\Data"}},
        {"SetCurrentDir", "C:\\Missing", true, {}},
        {"shcne_assocchanged", "", true, {"associations"}},
        {"SPI_SETDESKWALLPAPER", "", true, {"wallpaper"}},
        {"REGFONT", "C:\\Fonts\\a.ttf", true, {"add font C:\\Fonts\\a.ttf", "font change"}},
        {"UNREGFONT", "C:\\Fonts\\a.ttf", true, {"remove font C:\\Fonts\\a.ttf", "font change"}},
        {"WM_FONTCHANGE", "", true, {"font change"}},
        {"wm_settingchange", "", true, {"environment"}},
        {"WM_SETTINGCHANGE now", "", true, {"shell WM_SETTINGCHANGE now"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.state.system.windows64 = c.windows64;
        f.system.folders = {"C:\\App", "C:\\Data"};
        f.Commands({Record(c.command, c.parameters, "AFTER INSTALLATION")});
        RunInstallRunCommands(f.state, f.system, f.log);
        EXPECT_EQ(f.system.journal, c.journal) << c.command;
    }
    Fixture failing;
    failing.system.fontsLoad = false;
    failing.Commands({Record("REGFONT", "C:\\Fonts\\bad.ttf", "AFTER INSTALLATION")});
    RunInstallRunCommands(failing.state, failing.system, failing.log);
    EXPECT_EQ(failing.system.journal, (std::vector<std::string>{"add font C:\\Fonts\\bad.ttf"}));
}

// "CMDVAR" expands every line holding "<" and writes the file back in its own encoding; a file
// without such a line is not written.
TEST(CommandInterpreter, ExpandVariablesInFile) {
    Fixture f;
    const std::string utf16 = std::string("\xFF\xFE") + text::Utf8ToUtf16Le("dir=<InstallDir>\r\nkeep=é\r\n");
    f.system.files["C:\\App\\app.cfg"] = utf16;
    f.system.files["C:\\App\\plain.cfg"] = "nothing to expand\n";
    f.Commands({Record("CMDVAR", "\"C:\\App\\app.cfg\"", "AFTER INSTALLATION"),
                Record("cmdvar", "C:\\App\\plain.cfg", "AFTER INSTALLATION"),
                Record("CMDVAR", "C:\\App\\missing.cfg", "AFTER INSTALLATION")});
    RunInstallRunCommands(f.state, f.system, f.log);
    EXPECT_EQ(f.system.files["C:\\App\\app.cfg"],
              std::string("\xFF\xFE") + text::Utf8ToUtf16Le("dir=C:\\App\r\nkeep=é\r\n"));
    EXPECT_EQ(f.system.journal, (std::vector<std::string>{"write C:\\App\\app.cfg"}));
}

// "IFMSG(" asks; Yes runs the parameters as a command line (the running Windows' part, program
// and parameters split, never elevated), No runs nothing. A silent run is never asked.
TEST(CommandInterpreter, Question) {
    struct Case {
        bool silent, yes;
        std::vector<std::string> journal;
    } cases[] = {
        {false, true, {"ask Install <x>?", "start C:\\Setup\\b64.exe /q"}},
        {false, false, {"ask Install <x>?"}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.state.silent = c.silent;
        f.system.answerYes = c.yes;
        f.system.files["C:\\Setup\\b64.exe"] = "";
        f.system.exitCodes["C:\\Setup\\b64.exe"] = 5;
        f.Commands({Record("IFMSG(Install <x>?)", "X86[C:\\Setup\\b32.exe /q]X64[C:\\Setup\\b64.exe /q]",
                           "AFTER INSTALLATION", "YES", "Any", "YES")});
        RunInstallRunCommands(f.state, f.system, f.log);
        EXPECT_EQ(f.system.journal, c.journal);
        if (!f.system.started.empty()) {
            EXPECT_FALSE(f.system.started[0].elevated);
            EXPECT_EQ(f.state.lastExitCode, "5");
        }
    }
    Fixture address;
    address.system.answerYes = true;
    address.Commands({Record("IFMSG(Visit?)", "https://example.com/x", "BEFORE INSTALLATION")});
    RunStageCommands(CommandCaller::BeforeInstallation, address.state, address.system);
    EXPECT_EQ(address.system.journal, (std::vector<std::string>{"ask Visit?", "open https://example.com/x"}));
}

// "GETVARIABLES" defines the variables again when there is a [Variables] section, and sets the
// destination again from the configuration only before the install run (inside it the files are
// already where they are) and unless "-noinstalldirupdate"; a definition that halts aborts.
TEST(CommandInterpreter, GetVariables) {
    struct Case {
        bool variables;
        CommandCaller caller;
        std::string options;
        bool halts;
        int redefinitions;
        std::string installDir;
        bool abort;
    } cases[] = {
        {true, CommandCaller::UserInformation, "", false, 1, "C:\\Configured", false},
        {true, CommandCaller::UserInformation, "-noinstalldirupdate", false, 1, "C:\\Chosen", false},
        {true, CommandCaller::AfterInstallation, "", false, 1, "C:\\Chosen", false},
        {false, CommandCaller::UserInformation, "", false, 0, "C:\\Chosen", false},
        {true, CommandCaller::UserInformation, "", true, 1, "C:\\Configured", true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.parts.redefinitionHalts = c.halts;
        f.state.installDir = "C:\\Chosen";
        std::string stage(StageOf(c.caller));
        f.Commands({Record("GetVariables", "", stage)},
                   "[Setup2]\r\nx=1\r\n" + std::string(c.variables ? "[Variables]\r\n0=<V>*?1\r\n" : ""), c.options);
        f.state.config.Document().WriteString("Setup", "InstallDir", "C:\\Configured");
        if (c.caller == CommandCaller::AfterInstallation)
            RunInstallRunCommands(f.state, f.system, f.log);
        else
            RunStageCommands(c.caller, f.state, f.system);
        EXPECT_EQ(f.parts.redefinitions, c.redefinitions) << c.options;
        EXPECT_EQ(f.state.installDir, c.installDir) << c.options;
        EXPECT_EQ(f.state.abortRequested, c.abort) << c.options;
    }
}

}  // namespace
}  // namespace actions
