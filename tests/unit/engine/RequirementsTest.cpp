// The requirement checks with a scripted system and person: which check refuses the run with which
// message, what a silent run answers by itself, the check loop's passes and retries, and when a
// failed check may be skipped.
#include "engine/checks/Requirements.h"

#include <gtest/gtest.h>

#include "tests/unit/engine/ScriptedChecks.h"

using enginetest::CheckState;
using enginetest::ScriptedChecks;

namespace {

// exitCode stays -1 when CheckRequirements returns no RunEnd; shown is a copy of every message and
// question entry the scripted checks recorded, written as kind, message and argument.
struct Outcome {
    int exitCode = -1;  // -1: the checks passed
    std::vector<std::string> shown;
};

// The same ScriptedChecks fills both of the last two places, so one object records everything
// shown, asked, started and restarted during the run.
Outcome Check(engine::RunState& s, ScriptedChecks& sys) {
    std::optional<engine::RunEnd> end = checks::CheckRequirements({s, sys, sys});
    return {end ? end->exitCode : -1, sys.shown};
}

using Shown = std::vector<std::string>;

}  // namespace

// Refusals end with exit code 5, and a silent run refuses without showing anything. The version
// warning lists the allowed versions with "Windows " removed, in the order the ini gives them, and
// skips those set to 0.
TEST(Requirements, SystemWindowsAndRightsRefuseWithTheirMessages) {
    struct Case {
        const char* ini;
        bool windows64;
        bool admin;
        bool silent;
        int exitCode;
        Shown shown;
    } cases[] = {
        {"SystemType=1", false, true, false, 5, {"warn:M2:"}},
        {"SystemType=1", false, true, true, 5, {}},
        {"SystemType=1", true, true, false, -1, {}},
        {"SystemType=2", true, true, false, 5, {"warn:M29:"}},
        {"SystemType=2", false, true, false, -1, {}},
        {"SystemType=0", false, true, false, -1, {}},
        {"Windows XP=1\r\nWindows 10=0\r\nWindows 7=1\r\nWindows Server 2019=1",
         true,
         true,
         false,
         5,
         {"warn:M3:XP, 7, Server 2019"}},
        {"Windows 10=1", true, true, false, -1, {}},
        {"", true, true, false, -1, {}},  // names no version: every Windows
        {"Windows 8=1", true, true, true, 5, {}},
        {"InstallLevel=1", true, false, false, 5, {"warn:M4:"}},  // "RunAsAdmin" missing counts as true
        {"InstallLevel=1\r\nRunAsAdmin=0", true, false, false, -1, {}},
        {"InstallLevel=1\r\nRunAsAdmin=1", true, false, true, 5, {}},
    };
    for (const Case& c : cases) {
        // CheckState parses the ini text first; the system facts are set afterwards so they
        // override whatever it assumed.
        engine::RunState s = CheckState(std::string("[Setup]\r\n") + c.ini + "\r\n", c.silent);
        s.system.windows64 = c.windows64;
        s.system.administrator = c.admin;
        ScriptedChecks sys;
        Outcome o = Check(s, sys);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.ini << " silent " << c.silent;
        EXPECT_EQ(o.shown, c.shown) << c.ini << " silent " << c.silent;
    }
}

// With the install-scope choice, rights matter only for all users; the Destination page asks for
// them, and without that page the check offers the restart as administrator itself.
TEST(Requirements, AdministratorVerdictWithTheScopeChoice) {
    struct Case {
        const char* what;
        bool shown, currentUser, enabled, page, silent;
        checks::AdminVerdict verdict;
    } cases[] = {
        {"no choice", false, false, true, true, false, checks::AdminVerdict::Missing},
        {"current user", true, true, false, false, true, checks::AdminVerdict::Granted},
        {"all users, the page asks", true, false, true, true, false, checks::AdminVerdict::Granted},
        {"all users fixed by /ALL", true, false, false, true, false, checks::AdminVerdict::OfferRestart},
        {"all users, no page", true, false, true, false, false, checks::AdminVerdict::OfferRestart},
        {"all users, silent", true, false, false, true, true, checks::AdminVerdict::Missing},
    };
    for (const Case& c : cases) {
        engine::RunState s = CheckState("[Setup]\r\nInstallLevel=2\r\n", c.silent);
        s.system.administrator = false;
        s.scopeChoiceShown = c.shown;
        s.currentUserScope = c.currentUser;
        s.scopeChoiceEnabled = c.enabled;
        s.pageEnabled[engine::kPageDestination] = c.page;
        EXPECT_EQ(checks::CheckAdministrator(s), c.verdict) << c.what;
    }
}

// Both passes build the same state and differ only in the answer to the restart question.
TEST(Requirements, RestartAsAdministratorKeepsTheArgumentsAndAddsAllUsersAndTheFolder) {
    for (bool yes : {true, false}) {
        engine::RunState s = CheckState("[Setup]\r\nInstallLevel=2\r\n");
        s.system.administrator = false;
        s.scopeChoiceShown = true;
        s.scopeChoiceEnabled = false;
        s.programPath = "C:\\dl\\setup.exe";
        s.rawCommandLine = "\"C:\\dl\\setup.exe\" /ALL";
        s.userFolderName = "alice";
        s.installDir = "C:\\Program Files\\App";
        ScriptedChecks sys;
        sys.answers = {yes};
        Outcome o = Check(s, sys);
        // Yes ends with exit code 1 and one restart; No ends with 5 and none.
        EXPECT_EQ(o.exitCode, yes ? 1 : 5);
        // The restart arguments are the original ones after the program path ("/ALL"), then /U
        // with the quoted user folder, /ALL again, and /D with the quoted install folder.
        EXPECT_EQ(sys.restarts, yes ? Shown{"/ALL /U \"alice\" /ALL /D \"C:\\Program Files\\App\""} : Shown{});
        EXPECT_EQ(o.shown.front(), "yesno:M31:");
    }
}

// The case fields are: the language file's message 5, the scripted answers, the expected exit code
// and the number of questions asked. With the plain message, Yes retries the check and No cancels,
// and AllowInstallIfPrereqFailed turns a cancel into going on. A message containing '?' is asked
// as a question instead. Its Yes goes on at once and its No ends even when the failure is allowed.
TEST(Requirements, InternetRetriesAsksOrEndsSilently) {
    struct Case {
        const char* what;
        const char* ini;
        const char* message5;
        bool silent;
        std::deque<bool> answers;
        int exitCode;
        size_t questions;
    } cases[] = {
        {"silent: no question", "", "M5:%s", true, {}, 5, 0},
        {"retry, then cancel", "", "M5:%s", false, {true, false}, 5, 2},
        {"cancel skipped when allowed", "AllowInstallIfPrereqFailed=1\r\n", "M5:%s", false, {false}, -1, 1},
        {"a question: Yes goes on", "", "Connect first?", false, {true}, -1, 1},
        {"a question: No ends", "AllowInstallIfPrereqFailed=1\r\n", "Connect first?", false, {false}, 5, 1},
    };
    for (const Case& c : cases) {
        engine::RunState s = CheckState(std::string("[Setup]\r\nInternet=1\r\n") + c.ini, c.silent);
        // Replaces the run's language file so that message 5 is the case's text.
        s.language = engine::LanguageFile(
            "English", ini::IniDocument::Parse(std::string("[Messages]\r\n5=") + c.message5 + "\r\n"));
        ScriptedChecks sys;
        // Makes the internet check fail on every pass until the answers run out.
        sys.internet = false;
        sys.answers = c.answers;
        Outcome o = Check(s, sys);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(o.shown.size(), c.questions) << c.what;
        // Only the question-form message is checked word for word; it is shown whole rather than
        // as a message number.
        if (!o.shown.empty() && std::string(c.message5).find('?') != std::string::npos) {
            EXPECT_EQ(o.shown[0], "yesNO:Connect first?") << c.what;
        }
    }
    // With ScriptedChecks left at its defaults, the internet check passes and nothing is asked.
    engine::RunState online = CheckState("[Setup]\r\nInternet=1\r\n");
    ScriptedChecks sys;
    EXPECT_EQ(Check(online, sys).exitCode, -1);
}

// A running program matches the listed file by file name alone and without regard to case, so
// "APP.EXE" matches "...\\app.EXE".
TEST(Requirements, ProgramsThatMustBeClosed) {
    const std::string apps =
        "[Setup]\r\nCloseApp=1\r\nCloseAppFile=C:\\Program Files\\App\\app.EXE\r\nCloseAppText=The App\r\n"
        "CloseApp2=1\r\nCloseAppFile2=tool.exe\r\nCloseAppText2=The Tool\r\n";
    struct Case {
        const char* what;
        const char* running;
        const char* extra;
        bool silent;
        std::deque<bool> answers;
        int exitCode;
        Shown shown;
    } cases[] = {
        {"three retries, then the first is skipped",
         "APP.EXE",
         "",
         false,
         {true, true, true, true},
         -1,
         Shown(3, "retry:M6:The App")},
        {"cancel gives up", "APP.EXE", "", false, {true, false}, 5, Shown(2, "retry:M6:The App")},
        {"cancel skipped when allowed",
         "APP.EXE",
         "AllowInstallIfPrereqFailed=1\r\n",
         false,
         {false},
         -1,
         {"retry:M6:The App"}},
        {"the second has no retry limit",
         "TOOL.EXE",
         "",
         false,
         {true, true, true, true, false},
         5,
         Shown(5, "retry:M6:The Tool")},
        {"silent: ends", "TOOL.EXE", "", true, {}, 5, {}},
        {"silent with -allowinstallinsilent: goes on",
         "TOOL.EXE",
         "SetupParameters=-AllowInstallInSilent\r\n",
         true,
         {},
         -1,
         {}},
        {"nothing running", "OTHER.EXE", "", false, {}, -1, {}},
    };
    for (const Case& c : cases) {
        engine::RunState s = CheckState(apps + c.extra, c.silent);
        ScriptedChecks sys;
        sys.running = {c.running};
        sys.answers = c.answers;
        Outcome o = Check(s, sys);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(o.shown, c.shown) << c.what;
        // One pause comes before each new pass, that is, once per Yes that was actually answered.
        // In the "three" case the unused fourth Yes is therefore taken off the count.
        EXPECT_EQ(sys.pauses, static_cast<int>(std::count(c.answers.begin(), c.answers.end(), true)) -
                                  (std::string(c.what).rfind("three", 0) == 0 ? 1 : 0))
            << c.what << ": a pause before every new pass";
    }
}

// A missing runtime is offered; its installer runs and the loop checks again.
TEST(Requirements, BuiltInRuntimeOfferedRunAndCheckedAgain) {
    // The runtime is required at version 17, and LinkJR gives the command that installs it.
    const std::string ini = "[Setup]\r\nJava=1\r\nJavaVersion=17\r\nLinkJR=C:\\setup\\jre.exe /s\r\n";
    const std::string javaKey = "SOFTWARE\\JavaSoft\\JRE";
    struct Case {
        const char* what;
        const char* extra;
        bool silent;
        std::deque<bool> answers;
        bool installs;
        int exitCode;
        Shown started;
        Shown shown;
    } cases[] = {
        {"accepted and installed", "", false, {true}, true, -1, {"C:\\setup\\jre.exe /s"}, {"yesno:M7:Java (JRE) 17"}},
        {"declined", "", false, {false}, true, 5, {}, {"yesno:M7:Java (JRE) 17"}},
        {"declined but allowed",
         "AllowInstallIfPrereqFailed=1\r\n",
         false,
         {false},
         true,
         -1,
         {},
         {"yesno:M7:Java (JRE) 17", "warn:M33:Java (JRE) 17"}},
        {"silent: run hidden without a question",
         "SetupParameters=-padmin\r\n",
         true,
         {},
         true,
         -1,
         {"C:\\setup\\jre.exe /s [admin] [hidden]"},
         {}},
        {"an installer that never installs is given up",
         "",
         true,
         {},
         false,
         5,
         Shown(checks::kMaxInstallAttempts, "C:\\setup\\jre.exe /s [hidden]"),
         {}},
    };
    for (const Case& c : cases) {
        engine::RunState s = CheckState(ini + c.extra, c.silent);
        ScriptedChecks sys;
        // The installer file must exist for its command to be started.
        sys.queries.files.insert("C:\\setup\\jre.exe");
        sys.answers = c.answers;
        // Runs for every started command; writing CurrentVersion 17 into the 64-bit view (last
        // argument true) is what makes the next pass find the runtime.
        sys.onRun = [&](const std::string&) {
            if (c.installs)
                sys.queries.SetString(actions::RegistryRoot::LocalMachine, javaKey, "CurrentVersion", "17", true);
        };
        Outcome o = Check(s, sys);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(sys.started, c.started) << c.what;
        EXPECT_EQ(o.shown, c.shown) << c.what;
    }
}

// [Prerequisites] records: name, command, platform, match, skip if failed, conditions.
TEST(Requirements, AdditionalPrerequisites) {
    const std::string tool = "C:\\setup\\tool.exe";
    // One condition: the file named between the bars must exist, so the prerequisite counts as
    // present only once onRun creates that file.
    const std::string present = "1. File exists|C:\\tools\\t.exe|;";
    struct Case {
        const char* what;
        const char* record;
        bool silent;
        std::deque<bool> answers;
        bool installs;
        int exitCode;
        size_t runs;
        Shown shown;
    } cases[] = {
        {"installed by its command",
         "Tool*?C:\\setup\\tool.exe*?Any*?All conditions must succeed*?No*?",
         false,
         {true},
         true,
         -1,
         1,
         {"yesno:M8:Tool"}},
        {"declined",
         "Tool*?C:\\setup\\tool.exe*?Any*?All conditions must succeed*?No*?",
         false,
         {false},
         true,
         5,
         0,
         {"yesno:M8:Tool"}},
        {"still missing, may be skipped",
         "Tool*?C:\\setup\\tool.exe*?Any*?All*?Yes*?",
         false,
         {true},
         false,
         -1,
         1,
         {"yesno:M8:Tool", "warn:M33:Tool"}},
        {"skipped silently", "Tool*?C:\\setup\\tool.exe*?Any*?All*?Yes*?", true, {}, false, -1, 1, {}},
        {"never installs",
         "Tool*?C:\\setup\\tool.exe*?Any*?All*?No*?",
         true,
         {},
         false,
         5,
         checks::kMaxInstallAttempts,
         {}},
        {"32-bit only: not evaluated on 64-bit Windows",
         "Tool*?C:\\setup\\tool.exe*?32-bit*?All*?No*?",
         false,
         {},
         false,
         -1,
         0,
         {}},
        {"five fields: ignored", "Tool*?C:\\setup\\tool.exe*?Any*?All*?No", false, {}, false, -1, 0, {}},
        {"silent message: ends", "Tool*?MSG(Get it)*?Any*?All*?No*?", true, {}, false, 5, 0, {}},
    };
    for (const Case& c : cases) {
        engine::RunState s =
            CheckState(std::string("[Setup]\r\n[Prerequisites]\r\n0=") + c.record + present + "\r\n", c.silent);
        ScriptedChecks sys;
        sys.queries.files.insert(tool);
        sys.answers = c.answers;
        sys.onRun = [&](const std::string&) {
            if (c.installs) sys.queries.files.insert("C:\\tools\\t.exe");
        };
        Outcome o = Check(s, sys);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.what;
        // Counts every start of the prerequisite's command, including repeated attempts.
        EXPECT_EQ(sys.started.size(), c.runs) << c.what;
        EXPECT_EQ(o.shown, c.shown) << c.what;
    }
}
