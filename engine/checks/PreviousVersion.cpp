/*
 * Decides what happens to an installed copy of the product before the new one installs.
 * HandlePreviousVersion loops: SearchInstalledCopy fills a SearchInput from the run state and
 * config, and the IfInstalled action (asked for when it is 4) picks uninstall, overwrite or
 * beside. After each uninstall the search repeats until no copy is found or kMaxAttempts is
 * reached. Upgrade mode skips the actions and instead requires a copy, within CheckMinVer and
 * CheckMaxVer when CheckVersions is on. When overwrite mode ends up on with a copy, SetUpOverwrite
 * moves folder, scope, GUID key and main executable to the installed copy's.
 */
#include "engine/checks/PreviousVersion.h"

#include "engine/actions/WizardDefaults.h"
#include "engine/core/Extraction.h"
#include "engine/core/MessageKeys.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/UninstallLogFormat.h"
#include "shared/text/Text.h"
#include "shared/version/Version.h"

namespace checks {
namespace {

namespace keys = setupkeys;
using engine::RunEnd;
using engine::RunState;

// The "IfInstalled" actions.
enum Action : int64_t {
    kUninstallAsking = 0,
    kUninstallSilently = 1,
    kOverwrite = 2,
    kBeside = 3,
    kAsk = 4,
};

constexpr int kPollMs = 500;
constexpr int kSettleMs = 300;
// From the third attempt on the uninstaller starts with administrator rights; after it the product
// counts as not installed.
constexpr int kElevatedAttempt = 2;
constexpr int kMaxAttempts = 3;

void SetIfInstalled(RunState& s, int64_t action) {
    // Writing the action back into the config lets later readers of IfInstalled see the answer
    // instead of 4.
    s.config.Document().WriteInteger(keys::kIfInstalled.section, keys::kIfInstalled.name, action);
}

// The installed copy's log, which is also its settings file.
std::optional<ini::IniDocument> InstalledSettings(const CheckContext& c, const InstalledCopy& copy) {
    std::optional<std::string> bytes = c.system.ReadTextFile(logformat::LogNameFor(copy.uninstaller));
    if (!bytes) return std::nullopt;
    return ini::IniDocument::Parse(*bytes);
}

// Waits until no process with the uninstaller's file name runs: the started one, and the copy of
// itself it may hand over to. Interactive runs ask with Retry/Cancel when it takes long; silent
// runs stop waiting at a limit, so that a hung uninstaller or another product's process of the
// same name never holds the setup for ever.
void WaitForUninstaller(const CheckContext& c, const std::string& fileName) {
    RunState& s = c.state;
    int waited = 0;
    while (c.system.ProcessRunning(fileName)) {
        // Silent runs stop waiting at kUninstallerSilentLimitMs; interactive runs ask after
        // kUninstallerAskAfterMs, and Retry starts the count again.
        if (waited >= (s.silent ? kUninstallerSilentLimitMs : kUninstallerAskAfterMs)) {
            if (s.silent || !c.ui.AskRetryCancel(s.Message(engine::msg::kCloseRunningProgram, {fileName}))) break;
            waited = 0;
        }
        c.system.Pause(kPollMs);
        waited += kPollMs;
    }
    // The settle pause follows even when no such process was running.
    c.system.Pause(kSettleMs);
}

void Uninstall(const CheckContext& c, const InstalledCopy& copy, const std::string& arguments, int attempt) {
    ProgramStart start;
    start.program = copy.uninstaller;
    start.parameters = arguments;
    // attempt counts the earlier tries: 0 and 1 run normally, 2 with administrator rights.
    start.administrator = attempt >= kElevatedAttempt;
    start.wait = false;  // the wait by file name below covers the started process too
    c.system.RunProgram(start);
    WaitForUninstaller(c, engine::FileNameOf(copy.uninstaller));
}

// Before a silent-by-itself uninstall in an interactive run: the installed program must not run.
void WaitForMainExecutable(const CheckContext& c, const InstalledCopy& copy) {
    RunState& s = c.state;
    std::string mainExe;
    if (std::optional<ini::IniDocument> settings = InstalledSettings(c, copy))
        mainExe = settings->ReadString(logformat::kGeneral, logformat::general::kMainExecutable);
    // The installed copy's own main executable wins; the package's MainExe is the fallback.
    if (text::Trim(mainExe).empty()) mainExe = s.ConfigText(keys::kMainExe);
    std::string name = engine::FileNameOf(text::Trim(mainExe));
    if (name.empty()) return;
    // Asks until the program is closed or the user cancels; after Cancel the uninstall still goes
    // ahead.
    while (c.system.ProcessRunning(name))
        if (!c.ui.AskRetryCancel(s.Message(engine::msg::kCloseRunningProgram, {s.Expand("<AppName>")}))) return;
}

// "IfInstalled" 3: the new version gets its own folder and program group when the installed one's
// would be shared.
void PrepareSideBySide(RunState& s, const CheckContext& c) {
    std::string version = s.Expand("<AppVersion>");
    // An existing folder C:\Apps\Tool for version 2.0 becomes "C:\Apps\Tool 2.0"; a folder that
    // does not exist yet, or already holds the version text, stays.
    if (c.system.Queries().FolderExists(s.installDir) && s.installDir.find(version) == std::string::npos)
        s.installDir += " " + version;
    std::string group = s.SelectLanguage(s.config.Text(keys::kProgramGroup));
    // A group that already names the version stays; a blank group becomes the app name before "
    // <AppVersion>" is appended.
    if (text::FindNoCase(group, "<APPVERSION>") != std::string::npos) return;
    if (text::Trim(group).empty()) group = "<AppName>";
    s.config.Document().WriteString(keys::kProgramGroup.section, keys::kProgramGroup.name, group + " <AppVersion>");
}

// The new installation continues the installed copy in place.
void SetUpOverwrite(const CheckContext& c, const InstalledCopy& copy) {
    RunState& s = c.state;
    s.overwriteMode = true;
    s.uninstallerFileName = engine::FileNameOf(copy.uninstaller);
    s.installDir = engine::FolderOf(copy.uninstaller);
    s.currentUserScope = copy.currentUser;
    // Item 0 is the current user and 1 all users, as in the scope choice; the disabled choice
    // keeps the scope the copy was found in.
    s.scopeChoiceItem = copy.currentUser ? 0 : 1;
    s.scopeChoiceEnabled = false;
    // The GUID becomes the found key name, so a side-by-side copy's numbered key is the one
    // reused.
    s.config.Document().WriteString(keys::kGuid.section, keys::kGuid.name, copy.keyName);
    // With a choice offered, level 3 or 2 makes the copy's scope the preselected one.
    if (s.config.Integer(keys::kInstallLevel) > 1)
        s.config.Document().WriteInteger(keys::kInstallLevel.section, keys::kInstallLevel.name,
                                         copy.currentUser ? 3 : 2);
    std::string mainExe = s.ConfigText(keys::kMainExe);
    s.installedProgramGroup.clear();
    if (std::optional<ini::IniDocument> settings = InstalledSettings(c, copy)) {
        // Here the package's MainExe wins and the installed log's is the fallback, the reverse of
        // WaitForMainExecutable.
        if (mainExe.empty()) mainExe = settings->ReadString(logformat::kGeneral, logformat::general::kMainExecutable);
        std::optional<std::string> programs = c.system.Queries().Folder(
            copy.currentUser ? actions::KnownFolder::Programs : actions::KnownFolder::CommonPrograms);
        // The installed group is kept only as a name relative to the scope's Programs folder, and
        // is empty otherwise.
        s.installedProgramGroup =
            ProgramGroupBelow(settings->ReadString(logformat::kGeneral, logformat::general::kProgramGroupDir),
                              programs.value_or(""))
                .value_or("");
    }
    s.config.Document().WriteString(keys::kMainExe.section, keys::kMainExe.name, mainExe);
    s.mainExecutable = mainExe;
}

std::optional<RunEnd> Decline() { return RunEnd{engine::exitcode::kDeclined}; }

}  // namespace

std::optional<InstalledCopy> SearchInstalledCopy(const CheckContext& c) {
    RunState& s = c.state;
    SearchInput input;
    input.guid = s.config.Text(keys::kGuid);
    input.currentUser = s.currentUserScope;
    input.view64 = s.package64;
    input.numberedKeys = !s.Option(engine::options::kNoCheckVi);
    input.otherRoot = !s.Option(engine::options::kNoCheckReverse);
    input.scopeChoice = s.config.Integer(keys::kInstallLevel) > 1;
    input.upgradeMode = s.config.Flag(keys::kUpgradeMode);
    input.destinationExists = c.system.Queries().FolderExists(s.installDir);
    return FindInstalledCopy(input, c.system.Queries());
}

bool InUpgradeRange(const std::string& installed, const std::string& minimum, const std::string& maximum) {
    // An empty bound is not checked; the installed version fails when the minimum is newer than it
    // or when it is newer than the maximum.
    if (!minimum.empty() && version::IsNewerVersion(minimum, installed, false)) return false;
    if (!maximum.empty() && version::IsNewerVersion(installed, maximum, false)) return false;
    return true;
}

std::optional<std::string> ProgramGroupBelow(const std::string& programGroupDir, const std::string& programsFolder) {
    std::string group = programGroupDir;
    std::string prefix = programsFolder + "\\";
    // "C:\X\Programs\Tool" under the Programs folder "C:\X\Programs" gives "Tool"; the prefix
    // comparison ignores case.
    if (!programsFolder.empty() && text::StartsWithNoCase(group, prefix)) group = group.substr(prefix.size());
    // A result of two characters or fewer, or one that still starts with a drive (a group outside
    // the Programs folder), gives nothing.
    if (group.size() <= 2 || group[1] == ':') return std::nullopt;
    return group;
}

std::optional<RunEnd> HandlePreviousVersion(const CheckContext& c) {
    RunState& s = c.state;
    const bool upgrade = s.config.Flag(keys::kUpgradeMode);
    const bool complete = s.Option(engine::options::kCompleteUninstall);
    int attempts = 0;
    bool uninstallConfirmed = false;
    bool downgradeAsked = false;
    std::optional<InstalledCopy> copy;
    for (;;) {
        copy = SearchInstalledCopy(c);
        // After kMaxAttempts uninstalls, the copy found is ignored and the loop ends as if nothing
        // were installed.
        if (attempts >= kMaxAttempts) copy.reset();  // an uninstaller that keeps failing: go on
        // Upgrade mode only needs the search result, which is checked after the loop.
        if (upgrade || !copy) break;
        int64_t action = s.config.Integer(keys::kIfInstalled);
        if (action == kAsk) {
            // A silent run cannot ask, so action 4 becomes overwrite.
            if (s.silent) {
                action = kOverwrite;
            } else {
                switch (c.ui.AskYesNoCancel(s.Message(engine::msg::kPreviousVersionChoice, {copy->version}))) {
                    case Answer::Yes:
                        action = kUninstallAsking;
                        uninstallConfirmed = true;
                        break;
                    case Answer::No: action = kOverwrite; break;
                    // Cancel here means install beside the copy, not end the run.
                    case Answer::Cancel: action = kBeside; break;
                }
            }
            SetIfInstalled(s, action);
        }
        std::string newVersion = s.Expand("<AppVersion>");
        // The downgrade question is asked at most once, not again on each search after an
        // uninstall; an empty installed version or equal versions skip it.
        if (!downgradeAsked && !s.silent && !s.Option(engine::options::kNoCheckIfOld) && !copy->version.empty() &&
            newVersion != copy->version && !version::IsNewerVersion(newVersion, copy->version, false)) {
            downgradeAsked = true;
            std::string installed = s.Expand("<AppName>") + " " + copy->version;
            if (!c.ui.AskYesNo(s.Message(engine::msg::kNewerVersionInstalled, {installed, newVersion}), true))
                return Decline();
        }
        // Action 0 in a silent run also uninstalls silently.
        if (action == kUninstallSilently || (action == kUninstallAsking && s.silent)) {
            if (action == kUninstallSilently && !s.silent && !s.Option(engine::options::kNoCheckMainExe))
                WaitForMainExecutable(c, *copy);
            // Complete uninstall drops "/R" from the arguments.
            Uninstall(c, *copy, complete ? "/S" : "/S /R", attempts);
            ++attempts;
            // continue searches again, so the loop ends once the key is gone or the attempts run
            // out.
            continue;
        }
        if (action == kUninstallAsking) {
            // A Yes to the IfInstalled question already confirmed the uninstall, so it is not
            // asked twice.
            if (!uninstallConfirmed &&
                !c.ui.AskYesNo(s.Message(engine::msg::kPreviousVersionRemoved, {s.productText, copy->version}), false))
                return Decline();
            Uninstall(c, *copy, complete ? "" : "/R", attempts);
            ++attempts;
            continue;
        }
        if (action == kOverwrite) s.overwriteMode = true;
        if (action == kBeside) PrepareSideBySide(s, c);
        break;  // 2, 3, 5 and any other value
    }
    if (upgrade) {
        std::string name = s.Expand("<AppName>");
        if (!copy) {
            if (!s.silent)
                c.ui.Warn(s.Message(engine::msg::kNothingToUpdate, {name}) + "\r\n\r\n" + s.Expand("<WEBSITE>"));
            return RunEnd{engine::exitcode::kNothingToUpdate};
        }
        std::string minimum = text::Trim(s.config.Text(keys::kCheckMinVer));
        std::string maximum = text::Trim(s.config.Text(keys::kCheckMaxVer));
        if (s.config.Flag(keys::kCheckVersions) && !InUpgradeRange(copy->version, minimum, maximum)) {
            // Minimum 1.0 and maximum 2.0 give "App v.1.0 - 2.0"; equal bounds give just "App
            // v.1.0".
            std::string range = name + " v." + minimum + (maximum != minimum ? " - " + maximum : "");
            if (!s.silent) c.ui.Warn(s.Message(engine::msg::kNothingToUpdate, {range}));
            return RunEnd{engine::exitcode::kNothingToUpdate};
        }
        // An update always continues the found copy in place.
        s.overwriteMode = true;
    }
    // With overwrite mode on but no copy found, nothing is moved to an installed copy.
    if (s.overwriteMode && copy) SetUpOverwrite(c, *copy);
    return std::nullopt;
}

}  // namespace checks
