// The previous-version handling with a scripted machine and person: which installed copy the
// search finds (and which damaged keys it passes over), what each "IfInstalled" action does in
// interactive and silent runs, the uninstaller's attempts and the waits that always end, upgrade
// mode's range and exit codes, and the overwrite set-up that continues the installed copy.
#include "engine/checks/PreviousVersion.h"

#include <gtest/gtest.h>

#include "engine/core/RunParts.h"
#include "shared/package/UninstallLogFormat.h"
#include "tests/unit/engine/ScriptedChecks.h"

using actions::RegistryRoot;
using checks::Answer;
using enginetest::CheckState;
using enginetest::DescribedSystem;
using enginetest::ScriptedChecks;

namespace {

// The uninstall list root ends in a backslash so a key name can be appended directly.
const std::string kList = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::string kGuid = "{D3M0}";
const std::string kDir = "C:\\Program Files\\Demo";
const std::string kOld = kDir + "\\Uninstall.exe";

// The product's name, version, web site and GUID from [Setup]; no other variables.
class Expansion : public engine::RunPartsNotBuilt {
public:
    std::string ExpandText(engine::RunState& state, std::string_view text) override {
        std::string out = text::ExpandLineSeparators(text);
        for (const char* key : {"AppName", "AppVersion", "WebSite", "GUID"})
            out = text::ReplaceAllNoCase(out, std::string("<") + key + ">",
                                         state.config.Document().ReadString("Setup", key));
        return out;
    }
};

// An installed copy's Programs-and-Features key; the uninstaller file exists unless told otherwise.
void Register(DescribedSystem& m, RegistryRoot root, const std::string& key, const std::string& uninstallString,
              const std::string& version, bool view64 = false, bool fileExists = true) {
    // DisplayVersion is written only for a non-empty version, so "no version value" has a key
    // without it and the found copy's version is empty.
    m.SetString(root, kList + key, "UninstallString", uninstallString, view64);
    if (!version.empty()) m.SetString(root, kList + key, "DisplayVersion", version, view64);
    if (!fileExists) return;
    // For a string that UninstallerPath accepts, the unquoted path is registered as a file.
    // Otherwise the raw string itself is. Either way the log named by LogNameFor is added beside
    // it, since a key whose uninstaller has no log is passed over.
    std::string path = checks::UninstallerPath(uninstallString).value_or(uninstallString);
    m.files.insert(path);
    m.files.insert(logformat::LogNameFor(path));
}

// The erase key uses the upper-cased key and value names and view false, the form the scripted
// registry is keyed by. Only the 32-bit values go, and the search then finds no copy there.
void Unregister(DescribedSystem& m, RegistryRoot root, const std::string& key) {
    for (const char* name : {"UninstallString", "DisplayVersion"})
        m.values.erase({root, text::UpperCase(kList + key), text::UpperCase(name), false});
}

// A run whose [Setup] text puts the case's keys before the defaults (AppName=Demo, AppVersion=1.1,
// the GUID and WebSite), with kDir as an existing install folder. Its parts pointer and the onRun
// hook refer to this object's own members, so a Machine must not be copied or moved.
struct Machine {
    explicit Machine(const std::string& setup, bool silent = false)
        // The case's own keys come first: of two equal keys the first counts.
        : state(CheckState("[Setup]\r\n" + setup + "\r\nAppName=Demo\r\nAppVersion=1.1\r\nGUID=" + kGuid +
                               "\r\nWebSite=https://demo.test\r\n",
                           silent)) {
        state.parts = &expansion;
        state.productText = "Demo 1.1";
        state.installDir = kDir;
        sys.queries.existingFolders.insert(kDir);
        // A working uninstaller removes the key it belongs to.
        sys.onRun = [this](const std::string& program) {
            // Only kOld, and only while uninstallerWorks holds, removes the LocalMachine GUID key.
            // This is how a successful uninstall looks to the next search.
            if (program == kOld && uninstallerWorks) Unregister(sys.queries, RegistryRoot::LocalMachine, kGuid);
        };
    }
    // Registers the installed copy as kGuid under LocalMachine, in the 32-bit view, with kOld as
    // its uninstaller. The version defaults to 1.0, which is older than the package's 1.1.
    void InstallOld(const std::string& version = "1.0") {
        Register(sys.queries, RegistryRoot::LocalMachine, kGuid, kOld, version);
    }
    // Returns the exit code the handling ends the run with, or -1 when the run goes on.
    int Handle() {
        std::optional<engine::RunEnd> end = checks::HandlePreviousVersion({state, sys, sys});
        return end ? end->exitCode : -1;
    }

    Expansion expansion;
    engine::RunState state;
    ScriptedChecks sys;
    // Set to false to simulate an uninstaller that leaves the product registered.
    bool uninstallerWorks = true;
};

using List = std::vector<std::string>;

}  // namespace

// Only an "UninstallString" that is the absolute path of an .exe, whole or in one pair of quotes, is
// ever taken as the uninstaller: arguments, relative paths and odd shapes name nothing to start.
TEST(PreviousVersion, UninstallerPathTakesOnlyAWholeExePath) {
    struct Case {
        const char* text;
        std::optional<std::string> path;
    } cases[] = {
        {"C:\\Program Files\\Demo\\Uninstall.exe", "C:\\Program Files\\Demo\\Uninstall.exe"},
        {"  \"C:\\Program Files\\Demo\\Remove.EXE\"  ", "C:\\Program Files\\Demo\\Remove.EXE"},
        {"\\\\server\\share\\Demo\\Uninstall.exe", "\\\\server\\share\\Demo\\Uninstall.exe"},
        {"\"C:\\Program Files\\Demo\\Uninstall.exe\" /S", std::nullopt},
        {"C:\\Program Files\\Demo\\Uninstall.exe /S", std::nullopt},
        {"MsiExec.exe /X{D3M0}", std::nullopt},
        {"Uninstall.exe", std::nullopt},
        {"\\Demo\\Uninstall.exe", std::nullopt},
        {"C:Demo\\Uninstall.exe", std::nullopt},
        {"C:\\Demo\\..\\Windows\\regedit.exe", std::nullopt},
        {"C:\\Demo\\.\\Uninstall.exe", std::nullopt},
        {"C:\\Demo\\readme.txt", std::nullopt},
        {"C:\\Demo\\", std::nullopt},
        {"C:\\Demo\\*.exe", std::nullopt},
        {"C:/Demo/Uninstall.exe", std::nullopt},
        {"\\\\?\\C:\\Demo\\Uninstall.exe", std::nullopt},
        {"\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(checks::UninstallerPath(c.text), c.path) << c.text;
}

// The numbered side-by-side keys come first (9 down to 1), then the GUID's own key; a key whose
// uninstaller is missing or unusable is passed over; the other root is searched only when the
// package may install there or its folder exists.
TEST(PreviousVersion, SearchOrderRootsAndDamagedKeys) {
    using R = RegistryRoot;
    struct Case {
        const char* what;
        std::function<void(DescribedSystem&)> machine;
        std::function<void(checks::SearchInput&)> input;
        std::optional<std::string> key;  // found key name
        bool currentUser = false;
        std::string version;
    } cases[] = {
        {"plain key",
         [](DescribedSystem& m) { Register(m, R::LocalMachine, kGuid, kOld, "1.0"); },
         {},
         kGuid,
         false,
         "1.0"},
        {"highest numbered key first",
         [](DescribedSystem& m) {
             // With _vi1, _vi3 and the plain key all present, _vi3 wins because the numbered keys
             // are tried from 9 down.
             Register(m, R::LocalMachine, kGuid, kOld, "1.0");
             Register(m, R::LocalMachine, kGuid + "_vi1", "C:\\Demo 1.1\\Uninstall.exe", "1.1");
             Register(m, R::LocalMachine, kGuid + "_vi3", "C:\\Demo 1.3\\Uninstall.exe", "1.3");
         },
         {},
         kGuid + "_vi3",
         false,
         "1.3"},
        {"numbered key without its file",
         [](DescribedSystem& m) {
             Register(m, R::LocalMachine, kGuid, kOld, "1.0");
             // _vi9 is registered but its uninstaller file is absent (fileExists false), so the
             // search moves on to the plain key.
             Register(m, R::LocalMachine, kGuid + "_vi9", "C:\\Gone\\Uninstall.exe", "1.9", false, false);
         },
         {},
         kGuid,
         false,
         "1.0"},
        {"-nocheckvi",
         [](DescribedSystem& m) {
             Register(m, R::LocalMachine, kGuid, kOld, "1.0");
             Register(m, R::LocalMachine, kGuid + "_vi1", "C:\\Demo 1.1\\Uninstall.exe", "1.1");
         },
         [](checks::SearchInput& i) { i.numberedKeys = false; }, kGuid, false, "1.0"},
        {"uninstaller without its log",
         [](DescribedSystem& m) {
             // cmd.exe exists as a file, but Register added no log for it, so this key is passed
             // over.
             Register(m, R::LocalMachine, kGuid, "C:\\Windows\\system32\\cmd.exe", "1.0", false, false);
             m.files.insert("C:\\Windows\\system32\\cmd.exe");
         },
         {},
         std::nullopt,
         false,
         ""},
        {"uninstaller missing",
         [](DescribedSystem& m) { Register(m, R::LocalMachine, kGuid, kOld, "1.0", false, false); },
         {},
         std::nullopt,
         false,
         ""},
        {"arguments after the path",
         [](DescribedSystem& m) {
             // Even with kOld and its .ini present, the value carries " /S", which UninstallerPath
             // rejects, so no copy is found.
             Register(m, R::LocalMachine, kGuid, kOld + " /S", "1.0");
             m.files.insert(kOld);
             m.files.insert(kDir + "\\Uninstall.ini");
         },
         {},
         std::nullopt,
         false,
         ""},
        {"quoted path",
         [](DescribedSystem& m) { Register(m, R::LocalMachine, kGuid, "\"" + kOld + "\"", "1.0"); },
         {},
         kGuid,
         false,
         "1.0"},
        {"not a text value",
         [](DescribedSystem& m) {
             // A DWORD UninstallString is passed over even though a file named "1" exists.
             m.SetDWord(R::LocalMachine, kList + kGuid, "UninstallString", 1, false);
             m.files.insert("1");
         },
         {},
         std::nullopt,
         false,
         ""},
        {"no version value",
         [](DescribedSystem& m) { Register(m, R::LocalMachine, kGuid, kOld, ""); },
         {},
         kGuid,
         false,
         ""},
        {"64-bit view only for a 64-bit package",
         [](DescribedSystem& m) { Register(m, R::LocalMachine, kGuid, kOld, "1.0", true); },
         {},
         std::nullopt,
         false,
         ""},
        {"64-bit package", [](DescribedSystem& m) { Register(m, R::LocalMachine, kGuid, kOld, "1.0", true); },
         [](checks::SearchInput& i) { i.view64 = true; }, kGuid, false, "1.0"},
        {"other root, folder missing",
         [](DescribedSystem& m) { Register(m, R::CurrentUser, kGuid, kOld, "1.0"); },
         {},
         std::nullopt,
         false,
         ""},
        {"other root, folder exists", [](DescribedSystem& m) { Register(m, R::CurrentUser, kGuid, kOld, "1.0"); },
         [](checks::SearchInput& i) { i.destinationExists = true; }, kGuid, true, "1.0"},
        {"other root, scope choice", [](DescribedSystem& m) { Register(m, R::CurrentUser, kGuid, kOld, "1.0"); },
         [](checks::SearchInput& i) { i.scopeChoice = true; }, kGuid, true, "1.0"},
        {"other root, upgrade", [](DescribedSystem& m) { Register(m, R::CurrentUser, kGuid, kOld, "1.0"); },
         [](checks::SearchInput& i) { i.upgradeMode = true; }, kGuid, true, "1.0"},
        {"-nocheckrev", [](DescribedSystem& m) { Register(m, R::LocalMachine, kGuid, kOld, "1.0"); },
         [](checks::SearchInput& i) {
             // A current-user package with otherRoot false does not look at LocalMachine, so the
             // copy registered there stays unfound.
             i.currentUser = true;
             i.scopeChoice = true;
             i.otherRoot = false;
         },
         std::nullopt, false, ""},
        {"own root before the other",
         [](DescribedSystem& m) {
             // With copies in both roots, the package's own root (CurrentUser here) is searched
             // first: version 1.2 and currentUser true.
             Register(m, R::LocalMachine, kGuid, kOld, "1.0");
             Register(m, R::CurrentUser, kGuid, "C:\\Users\\me\\Demo\\Uninstall.exe", "1.2");
         },
         [](checks::SearchInput& i) {
             i.currentUser = true;
             i.scopeChoice = true;
         },
         kGuid, true, "1.2"},
        {"empty GUID", [](DescribedSystem& m) { Register(m, R::LocalMachine, "", kOld, "1.0"); },
         [](checks::SearchInput& i) { i.guid = ""; }, std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        DescribedSystem m;
        c.machine(m);
        checks::SearchInput input;
        // Every case starts from kGuid and may then override fields, including clearing the GUID.
        input.guid = kGuid;
        if (c.input) c.input(input);
        std::optional<checks::InstalledCopy> copy = checks::FindInstalledCopy(input, m);
        ASSERT_EQ(copy.has_value(), c.key.has_value()) << c.what;
        if (!copy) continue;
        EXPECT_EQ(copy->keyName, *c.key) << c.what;
        EXPECT_EQ(copy->currentUser, c.currentUser) << c.what;
        EXPECT_EQ(copy->version, c.version) << c.what;
    }
}

// Each "IfInstalled" action, interactive and silent, with the person's answers: the uninstaller's
// command lines, the questions shown and how the run goes on.
TEST(PreviousVersion, IfInstalledActions) {
    // A started entry is the uninstaller, a space, its arguments, then the scripted markers. With
    // -compluninst in an interactive run, no arguments follow, which leaves two spaces before
    // "[nowait]".
    const std::string old = kOld + " ";
    struct Case {
        const char* setup;
        bool silent;
        std::deque<Answer> threeWay;
        std::deque<bool> answers;
        int exitCode;
        List started;
        List shown;
        bool overwrite = false;
        std::string installDir = kDir;
        // Compared only when it is 0 or more. IfInstalled=4 rewrites the action to 0, 2 or 3
        // according to the Yes, No or Cancel answer, and a silent run takes 2.
        int64_t ifInstalledAfter = -1;  // -1: as configured
    } cases[] = {
        {"IfInstalled=0", true, {}, {}, -1, {old + "/S /R [nowait]"}, {}},
        {"IfInstalled=0", false, {}, {true}, -1, {old + "/R [nowait]"}, {"yesno:M11:Demo 1.1"}},
        {"IfInstalled=0", false, {}, {false}, 11, {}, {"yesno:M11:Demo 1.1"}},
        {"IfInstalled=0\r\nSetupParameters=-compluninst", true, {}, {}, -1, {old + "/S [nowait]"}, {}},
        {"IfInstalled=0\r\nSetupParameters=-compluninst",
         false,
         {},
         {true},
         -1,
         {old + " [nowait]"},
         {"yesno:M11:Demo 1.1"}},
        {"IfInstalled=1", false, {}, {}, -1, {old + "/S /R [nowait]"}, {}},
        {"IfInstalled=1", true, {}, {}, -1, {old + "/S /R [nowait]"}, {}},
        {"IfInstalled=2", false, {}, {}, -1, {}, {}, true},
        {"IfInstalled=3", true, {}, {}, -1, {}, {}, false, kDir + " 1.1"},
        {"IfInstalled=4", true, {}, {}, -1, {}, {}, true, kDir, 2},
        {"IfInstalled=4", false, {Answer::Yes}, {}, -1, {old + "/R [nowait]"}, {"yesnocancel:M35:1.0"}, false, kDir, 0},
        {"IfInstalled=4", false, {Answer::No}, {}, -1, {}, {"yesnocancel:M35:1.0"}, true, kDir, 2},
        {"IfInstalled=4", false, {Answer::Cancel}, {}, -1, {}, {"yesnocancel:M35:1.0"}, false, kDir + " 1.1", 3},
        {"IfInstalled=5", false, {}, {}, -1, {}, {}},
        {"IfInstalled=9", false, {}, {}, -1, {}, {}},
        // An older package asks before it replaces a newer installed version; No ends with 11.
        {"IfInstalled=2\r\nAppVersion=0.9", false, {}, {false}, 11, {}, {"yesNO:M10:Demo 1.0"}},
        {"IfInstalled=2\r\nAppVersion=0.9", false, {}, {true}, -1, {}, {"yesNO:M10:Demo 1.0"}, true},
        {"IfInstalled=2\r\nAppVersion=0.9", true, {}, {}, -1, {}, {}, true},
        {"IfInstalled=2\r\nAppVersion=0.9\r\nSetupParameters=-nocheckifold", false, {}, {}, -1, {}, {}, true},
        {"IfInstalled=2\r\nAppVersion=1.0", false, {}, {}, -1, {}, {}, true},
        {"IfInstalled=0\r\nAppVersion=0.9",
         false,
         {},
         {true, true},
         -1,
         {old + "/R [nowait]"},
         {"yesNO:M10:Demo 1.0", "yesno:M11:Demo 1.1"}},
    };
    // Case walk-through: IfInstalled 0 asks M11 unless silent (a No ends with 11). 1 uninstalls
    // without asking, always with /S /R. 2 sets overwrite mode. 3 appends " 1.1" to the folder. 5
    // and 9 do nothing. With AppVersion 0.9 the yesNO M10 question, naming the installed "Demo
    // 1.0", comes first; it is skipped when silent or with -nocheckifold.
    for (const Case& c : cases) {
        Machine run(c.setup, c.silent);
        run.InstallOld();
        run.sys.threeWay = c.threeWay;
        run.sys.answers = c.answers;
        std::string what = std::string(c.setup) + (c.silent ? " silent" : "");
        EXPECT_EQ(run.Handle(), c.exitCode) << what;
        EXPECT_EQ(run.sys.started, c.started) << what;
        EXPECT_EQ(run.sys.shown, c.shown) << what;
        EXPECT_EQ(run.state.overwriteMode, c.overwrite) << what;
        EXPECT_EQ(run.state.installDir, c.installDir) << what;
        if (c.ifInstalledAfter >= 0) {
            EXPECT_EQ(run.state.config.Integer(setupkeys::kIfInstalled), c.ifInstalledAfter) << what;
        }
    }
}

TEST(PreviousVersion, NothingInstalledChangesNothing) {
    // With nothing registered, none of these actions asks, starts, changes the folder or sets
    // overwrite mode.
    for (const char* setup : {"IfInstalled=0", "IfInstalled=2", "IfInstalled=3", "IfInstalled=4"}) {
        Machine run(setup);
        EXPECT_EQ(run.Handle(), -1) << setup;
        EXPECT_TRUE(run.sys.started.empty() && run.sys.shown.empty()) << setup;
        EXPECT_FALSE(run.state.overwriteMode) << setup;
        EXPECT_EQ(run.state.installDir, kDir) << setup;
    }
}

// An uninstaller that leaves the product registered is started again, the third time with
// administrator rights; after that the product counts as not installed and the run goes on.
TEST(PreviousVersion, UninstallerThatFailsIsTriedThreeTimes) {
    for (bool silent : {true, false}) {
        // Interactive runs use -compluninst so the command line carries no /R. Three yes answers
        // cover any question asked between the attempts.
        Machine run(silent ? "IfInstalled=0" : "IfInstalled=0\r\nSetupParameters=-compluninst", silent);
        run.InstallOld();
        run.uninstallerWorks = false;
        run.sys.answers = {true, true, true};
        std::string start = kOld + (silent ? " /S /R" : " ");
        EXPECT_EQ(run.Handle(), -1);
        // Three attempts and no more, the third marked [admin]. The run then goes on without
        // overwrite mode although the key remains.
        EXPECT_EQ(run.sys.started, (List{start + " [nowait]", start + " [nowait]", start + " [admin] [nowait]"}))
            << silent;
        EXPECT_FALSE(run.state.overwriteMode);
    }
}

// The wait covers the started uninstaller and any copy it hands over to (same file name); it
// always ends: when no such process runs, when the person cancels, or in a silent run at a limit.
TEST(PreviousVersion, WaitForTheUninstallerAlwaysEnds) {
    // The number of 500 ms pauses after which an interactive run asks whether to keep waiting. The
    // silent limit is counted in the same 500 ms units.
    constexpr int kAskAfter = checks::kUninstallerAskAfterMs / 500;
    struct Case {
        const char* what;
        bool silent;
        int runningFor;  // pauses until the processes end; -1 never
        std::deque<bool> answers;
        int pauses;
        List shown;
    } cases[] = {
        {"ends at once", true, 0, {}, 1, {}},
        {"hand-over copy runs on", true, 6, {}, 7, {}},
        {"hangs, silent", true, -1, {}, checks::kUninstallerSilentLimitMs / 500 + 1, {}},
        {"hangs, cancelled", false, -1, {}, kAskAfter + 1, {"retry:M6:Uninstall.exe"}},
        {"hangs, retried then cancelled",
         false,
         -1,
         {true},
         2 * kAskAfter + 1,
         {"retry:M6:Uninstall.exe", "retry:M6:Uninstall.exe"}},
        {"ends after a retry", false, kAskAfter + 5, {true}, kAskAfter + 6, {"retry:M6:Uninstall.exe"}},
    };
    for (const Case& c : cases) {
        Machine run("IfInstalled=1", c.silent);
        run.InstallOld();
        // Replaces the Machine's hook: every start unregisters the product. Unless runningFor is
        // 0, it also leaves a process named UNINSTALL.EXE running, the upper-cased file name the
        // wait looks for.
        run.sys.onRun = [&](const std::string&) {
            Unregister(run.sys.queries, RegistryRoot::LocalMachine, kGuid);
            if (c.runningFor != 0) run.sys.running.insert("UNINSTALL.EXE");
        };
        // Clears the running processes once runningFor pauses have passed. -1 never clears them.
        // The expected counts are runningFor + 1, for example 0 → 1 and 6 → 7.
        run.sys.onPause = [&] {
            if (c.runningFor > 0 && run.sys.pauses >= c.runningFor) run.sys.running.clear();
        };
        run.sys.answers = c.answers;
        EXPECT_EQ(run.Handle(), -1) << c.what;
        // Silent hangs stop at the limit plus one pause. Interactive hangs ask M6 with
        // "Uninstall.exe" after kAskAfter pauses. A yes restarts the count, so one retry followed
        // by a cancel gives 2 * kAskAfter + 1.
        EXPECT_EQ(run.sys.pauses, c.pauses) << c.what;
        EXPECT_EQ(run.sys.shown, c.shown) << c.what;
    }
}

// Before "IfInstalled" 1 uninstalls in an interactive run, the installed program must be closed:
// its main executable from the installed copy's settings, else [Setup] "MainExe".
TEST(PreviousVersion, InstalledProgramRunningIsAskedAbout) {
    struct Case {
        const char* setup;
        bool settingsFile;
        std::string running;
        std::deque<bool> answers;
        List shown;
    } cases[] = {
        {"IfInstalled=1", true, "DEMO.EXE", {true, false}, {"retry:M6:Demo", "retry:M6:Demo"}},
        {"IfInstalled=1", true, "OTHER.EXE", {}, {}},
        {"IfInstalled=1\r\nMainExe=C:\\Demo\\Other.exe", false, "OTHER.EXE", {}, {"retry:M6:Demo"}},
        {"IfInstalled=1\r\nSetupParameters=-nocheckmainexe", true, "DEMO.EXE", {}, {}},
    };
    for (const Case& c : cases) {
        Machine run(c.setup);
        run.InstallOld();
        // The .ini beside the uninstaller supplies MainExecutable, whose file name (DEMO.EXE once
        // upper-cased) is the process checked. Without it, [Setup] MainExe is used, and
        // -nocheckmainexe skips the check.
        if (c.settingsFile)
            run.sys.textFiles[kDir + "\\Uninstall.ini"] = "[General]\r\nMainExecutable=" + kDir + "\\demo.exe\r\n";
        run.sys.running.insert(c.running);
        // Starting the uninstaller closes every process and unregisters the copy. Every case
        // therefore ends with one start and the run going on, even after the person's second
        // answer in the first case.
        run.sys.onRun = [&](const std::string&) {
            run.sys.running.clear();
            Unregister(run.sys.queries, RegistryRoot::LocalMachine, kGuid);
        };
        run.sys.answers = c.answers;
        EXPECT_EQ(run.Handle(), -1) << c.setup;
        EXPECT_EQ(run.sys.shown, c.shown) << c.setup;
        EXPECT_EQ(run.sys.started, List{kOld + " /S /R [nowait]"}) << c.setup;
    }
}

// Upgrade packages need an installed copy, in range when "CheckVersions" says so; either bound may
// be empty; equal bounds name the single version.
TEST(PreviousVersion, UpgradeModeRangeAndExitCodes) {
    // UpgradeMode=1 needs an installed copy or ends with 12, warning with M25 unless silent. With
    // CheckVersions=1 both bounds are inclusive, an empty bound is open, and an unreadable
    // installed version fails. Equal bounds print one version ("v.2.0"); otherwise "v.min - max",
    // with nothing after the dash when the maximum is empty.
    struct Case {
        const char* setup;
        const char* installed;  // nullptr: nothing installed
        bool silent;
        int exitCode;
        List shown;
    } cases[] = {
        {"", "1.0", false, -1, {}},
        {"", nullptr, false, 12, {"warn:M25:Demo\r\n\r\nhttps://demo.test"}},
        {"", nullptr, true, 12, {}},
        {"CheckVersions=1\r\nCheckMinVer=1.0\r\nCheckMaxVer=1.5", "1.2", false, -1, {}},
        {"CheckVersions=1\r\nCheckMinVer=1.0\r\nCheckMaxVer=1.5", "1.0", false, -1, {}},
        {"CheckVersions=1\r\nCheckMinVer=1.0\r\nCheckMaxVer=1.5", "1.5", false, -1, {}},
        {"CheckVersions=1\r\nCheckMinVer=1.0\r\nCheckMaxVer=1.5", "0.9", false, 12, {"warn:M25:Demo v.1.0 - 1.5"}},
        {"CheckVersions=1\r\nCheckMinVer=1.0\r\nCheckMaxVer=1.5", "1.6", true, 12, {}},
        {"CheckVersions=1\r\nCheckMinVer=2.0\r\nCheckMaxVer=2.0", "2.0", false, -1, {}},
        {"CheckVersions=1\r\nCheckMinVer=2.0\r\nCheckMaxVer=2.0", "1.9", false, 12, {"warn:M25:Demo v.2.0"}},
        {"CheckVersions=1\r\nCheckMinVer=2.0\r\nCheckMaxVer=2.0", "2.1", false, 12, {"warn:M25:Demo v.2.0"}},
        {"CheckVersions=1\r\nCheckMaxVer=1.5", "0.1", false, -1, {}},
        {"CheckVersions=1\r\nCheckMinVer=1.0", "7", false, -1, {}},
        {"CheckVersions=0\r\nCheckMinVer=2.0", "1.0", false, -1, {}},
        {"CheckVersions=1\r\nCheckMinVer=1.0", "not a version", false, 12, {"warn:M25:Demo v.1.0 - "}},
        // An upgrade never asks "IfInstalled"'s questions.
        {"IfInstalled=4\r\nAppVersion=0.5", "1.0", false, -1, {}},
    };
    for (const Case& c : cases) {
        Machine run(std::string("UpgradeMode=1\r\n") + c.setup, c.silent);
        if (c.installed) run.InstallOld(c.installed);
        EXPECT_EQ(run.Handle(), c.exitCode) << c.setup << " " << (c.installed ? c.installed : "-");
        EXPECT_EQ(run.sys.shown, c.shown) << c.setup << " " << (c.installed ? c.installed : "-");
        EXPECT_TRUE(run.sys.started.empty());
        // Overwrite mode is set exactly when the upgrade goes on.
        EXPECT_EQ(run.state.overwriteMode, c.exitCode == -1) << c.setup;
    }
}

// Overwrite mode continues the installed copy where it was found: its folder, its uninstaller's
// name (so its log goes on), its key, its scope and its program group.
TEST(PreviousVersion, OverwriteContinuesTheInstalledCopy) {
    const std::string dir = "C:\\Users\\me\\Apps\\Demo";
    const std::string programs = "C:\\Users\\me\\Start Menu\\Programs";
    struct Case {
        const char* what;
        const char* setup;
        std::string settings;  // the installed copy's log; empty: none
        std::string group;
        std::string mainExe;
        int64_t installLevel;
    } cases[] = {
        {"group and program from the log", "InstallLevel=2",
         "[General]\r\nMainExecutable=" + dir + "\\demo.exe\r\nProgramGroupDir=" + programs + "\\Demo Suite\r\n",
         "Demo Suite", dir + "\\demo.exe", 3},
        {"MainExe wins over the log", "MainExe=C:\\Elsewhere\\run.exe",
         "[General]\r\nMainExecutable=" + dir + "\\demo.exe\r\n", "", "C:\\Elsewhere\\run.exe", 1},
        {"group outside the Start menu", "InstallLevel=0", "[General]\r\nProgramGroupDir=D:\\Menus\\Demo\r\n", "", "",
         0},
        {"group too short", "", "[General]\r\nProgramGroupDir=" + programs + "\\D\r\n", "", "", 1},
        {"no log", "", "", "", "", 1},
    };
    for (const Case& c : cases) {
        Machine run(std::string("IfInstalled=2\r\n") + c.setup);
        // The scope choice counts as shown only above InstallLevel 1. The expected levels show 2
        // becoming 3 while 0 and an unset 1 stay.
        run.state.scopeChoiceShown = run.state.config.Integer(setupkeys::kInstallLevel) > 1;
        // ProgramGroupDir is taken as a group only when it lies under this Programs folder:
        // "...\Programs\Demo Suite" gives "Demo Suite". A path elsewhere or the one-letter "\D"
        // gives an empty group.
        run.sys.queries.folders[actions::KnownFolder::Programs] = programs;
        // The copy is registered only in CurrentUser as kGuid + "_vi2" with Remove.exe. The
        // expected GUID, uninstaller name and current-user scope are taken from this entry.
        Register(run.sys.queries, RegistryRoot::CurrentUser, kGuid + "_vi2", dir + "\\Remove.exe", "1.0");
        run.sys.queries.existingFolders.insert(dir);
        if (!c.settings.empty()) run.sys.textFiles[dir + "\\Remove.ini"] = c.settings;
        run.state.installDir = dir;  // the destination exists, so the other root is searched
        EXPECT_EQ(run.Handle(), -1) << c.what;
        const engine::RunState& s = run.state;
        EXPECT_TRUE(s.overwriteMode) << c.what;
        EXPECT_EQ(s.installDir, dir) << c.what;
        EXPECT_EQ(s.uninstallerFileName, "Remove.exe") << c.what;
        EXPECT_TRUE(s.currentUserScope) << c.what;
        EXPECT_EQ(s.scopeChoiceItem, 0) << c.what;
        EXPECT_FALSE(s.scopeChoiceEnabled) << c.what;
        EXPECT_EQ(s.config.Text(setupkeys::kGuid), kGuid + "_vi2") << c.what;
        EXPECT_EQ(s.config.Integer(setupkeys::kInstallLevel), c.installLevel) << c.what;
        EXPECT_EQ(s.installedProgramGroup, c.group) << c.what;
        EXPECT_EQ(s.mainExecutable, c.mainExe) << c.what;
        // A [Setup] MainExe overrides the log's MainExecutable, and whichever is used is written
        // back into the config.
        EXPECT_EQ(s.config.Text(setupkeys::kMainExe), c.mainExe) << c.what;
    }
}

// Side by side: a new folder and program group named after the version, unless they already are.
TEST(PreviousVersion, SideBySideNamesFolderAndGroupAfterTheVersion) {
    // Side by side: when the folder exists and does not already end with " 1.1", the version is
    // appended; a folder that does not exist is kept. The group takes " <AppVersion>" unless it
    // already holds it (matched case-insensitively). An empty group becomes "<AppName>
    // <AppVersion>", and only the part before '#' is kept.
    struct Case {
        const char* group;
        const char* installDir;
        bool folderExists;
        std::string newDir;
        std::string newGroup;
    } cases[] = {
        {"Demo", "C:\\Program Files\\Demo", true, "C:\\Program Files\\Demo 1.1", "Demo <AppVersion>"},
        {"", "C:\\Program Files\\Demo", true, "C:\\Program Files\\Demo 1.1", "<AppName> <AppVersion>"},
        {"Demo <APPVERSION>", "C:\\Demo 1.1", true, "C:\\Demo 1.1", "Demo <APPVERSION>"},
        {"Demo#Deutsch[Demo DE]", "C:\\New", false, "C:\\New", "Demo <AppVersion>"},
    };
    for (const Case& c : cases) {
        Machine run(std::string("IfInstalled=3\r\nProgramGroup=") + c.group);
        run.InstallOld();
        run.state.installDir = c.installDir;
        // Only the case's own folder exists, so "C:\New" is absent and stays unchanged.
        run.sys.queries.existingFolders.clear();
        if (c.folderExists) run.sys.queries.existingFolders.insert(c.installDir);
        EXPECT_EQ(run.Handle(), -1);
        EXPECT_EQ(run.state.installDir, c.newDir) << c.group;
        EXPECT_EQ(run.state.config.Text(setupkeys::kProgramGroup), c.newGroup) << c.group;
    }
}
