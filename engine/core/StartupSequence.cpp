#include "engine/core/StartupSequence.h"

#include "engine/core/Extraction.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "engine/core/Startup.h"
#include "engine/core/StartupSystem.h"
#include "shared/fs/FileIo.h"
#include "shared/package/SetupArchive.h"
#include "shared/text/Text.h"

namespace engine {
namespace {

// Starts a copy of the setup with administrator rights when wanted and this process lacks them.
// The copy gets this process's arguments and the user-folder name, so that it can find the
// starting user's folders. When it started, it takes over the run: this one ends, with the
// clean-up only when it has something to clean.
std::optional<RunEnd> RelaunchAsAdministrator(const StartupContext& run, bool wanted, bool cleanup) {
    RunState& state = run.state;
    if (!wanted || run.system.IsAdministrator()) return std::nullopt;
    std::string args = RelaunchArguments(state.rawCommandLine, state.programPath, state.userFolderName);
    if (run.system.StartElevated(state.programPath, args)) return RunEnd{exitcode::kSuccess, cleanup};
    return std::nullopt;  // refused or failed: go on without administrator rights
}

// A file name with "ADMIN" or "/RUNAS" asks for administrator rights.
bool AsksForAdministrator(const RunState& state) {
    return text::UpperCase(FileNameOf(state.programPath)).find("ADMIN") != std::string::npos ||
           state.commandLine.Has(switches::kRunAs);
}

// The package itself may need the rights (RunParts::NeedsAdministrator); a copy that was started
// for them ("/U") never starts another.
bool PackageNeedsAdministrator(const StartupContext& run) {
    return !run.state.commandLine.Has(switches::kStartingUser) && run.parts.NeedsAdministrator(run.state);
}

// Unpacks the setup archive into a new temporary folder and open "visetup.ini".
std::optional<RunEnd> UnpackPackage(const StartupContext& run) {
    RunState& state = run.state;
    state.windowsTempDir = run.system.WindowsTempFolder();
    // Only a folder this run created is ever cleaned: a name that exists is never taken.
    std::optional<std::string> created = run.system.CreateSetupTempFolder();
    if (!created) return FatalError(state, run.system, exitcode::kTempFolder);
    state.tempDir = *created;
    const std::string& folder = state.tempDir;
    if (int code = ExtractSetupArchive(state.programPath, folder); code != 0)
        return FatalError(state, run.system, code);

    if (!run.window.LoadPictures(JoinPath(folder, package::kWizardBitmapEntry),
                                 JoinPath(folder, package::kHeaderBitmapEntry)))
        return FatalError(state, run.system, exitcode::kBadBitmap);
    std::optional<ini::IniDocument> config = ini::IniDocument::Load(JoinPath(folder, setupkeys::kSetupIniName));
    if (!config) return FatalError(state, run.system, exitcode::kExtractFailed);
    state.config = SetupConfig(std::move(*config));
    state.options = SetupOptions(state.config.Text(setupkeys::kSetupParameters));
    return std::nullopt;
}

// The language list from "*vi.lng" in the temporary folder, and the selected entry.
std::optional<RunEnd> ChooseLanguageFile(const StartupContext& run) {
    RunState& state = run.state;
    state.languages.clear();
    for (const std::string& file : run.system.FileNamesEndingIn(state.tempDir, kLanguageFileSuffix)) {
        std::string name = LanguageDisplayName(file);
        if (!name.empty()) state.languages.push_back(name);
    }
    if (state.languages.empty()) return FatalError(state, run.system, exitcode::kNoLanguage);

    auto idOf = [&](size_t i) -> std::optional<uint32_t> {
        auto doc =
            ini::IniDocument::Load(JoinPath(state.tempDir, state.languages[i] + std::string(kLanguageFileSuffix)));
        if (!doc) return std::nullopt;
        return LanguageFile(state.languages[i], std::move(*doc)).LanguageId();
    };
    const SetupConfig& c = state.config;
    std::optional<size_t> chosen =
        ChooseLanguage(state.languages, c.Text(setupkeys::kDefaultLanguage), c.Flag(setupkeys::kAutoDetectLanguage),
                       run.system.SystemLanguageId(c.Integer(setupkeys::kLangIdMethod)), idOf);
    state.selectedLanguage = chosen ? static_cast<int>(*chosen) : -1;
    return std::nullopt;
}

void SetProductText(RunState& state) {
    state.productText = state.SelectLanguage(state.config.Text(setupkeys::kAppName)) + " " +
                        state.SelectLanguage(state.config.Text(setupkeys::kAppVersion));
}

// The update checker, started before the installation when the package carries it.
void StartUpdateCheck(const StartupContext& run) {
    const RunState& state = run.state;
    const SetupConfig& c = state.config;
    if (state.silent || !c.Flag(setupkeys::kUpdater) || !c.Flag(setupkeys::kCheckUpdateBefore)) return;
    std::string updater = JoinPath(state.tempDir, package::kUpdaterEntry);
    if (!fs::FileExists(updater) || !fs::FileExists(JoinPath(state.tempDir, package::kUpdaterIniEntry))) return;
    run.system.StartProgram(updater, "/S", state.tempDir);
}

// Package type 1: the data archive lies beside the package; a missing one is asked for.
std::optional<RunEnd> LocateExternalDataFile(const StartupContext& run) {
    RunState& state = run.state;
    std::string path = JoinPath(FolderOf(state.programPath), state.Expand(state.config.Text(setupkeys::kDataFileName)));
    if (fs::FileExists(path)) {
        state.externalDataFile = path;
        return std::nullopt;
    }
    if (state.silent) return RunEnd{exitcode::kDeclined};
    run.window.ShowWarning(state.Message(msg::kDataFileMissing, {path}), state.windowTitle);
    std::optional<std::string> chosen = run.window.ChooseDataFile();
    if (!chosen || !fs::FileExists(*chosen)) return RunEnd{exitcode::kDeclined};
    state.externalDataFile = *chosen;
    return std::nullopt;
}

// First-activation steps 7 to 11: the checks that run with file-system redirection switched off
// for a 64-bit package; it is restored whatever their outcome.
std::optional<RunEnd> RunChecks(const StartupContext& run) {
    RunState& state = run.state;
    run.system.DisableFileRedirection(state);
    std::optional<RunEnd> end;
    if (!state.commandLine.Has(switches::kNoRequirements)) end = run.parts.CheckRequirements(state);
    if (!end && state.config.Integer(setupkeys::kPackageType) == 1) end = LocateExternalDataFile(run);
    if (!end && !run.parts.RunCommands(state, "BEFORE INSTALLATION")) end = RunEnd{exitcode::kCorrupted};
    run.system.RestoreFileRedirection(state);
    return end;
}

}  // namespace

std::optional<RunEnd> LoadLanguage(const StartupContext& run) {
    RunState& state = run.state;
    std::string name = state.SelectedLanguageName();
    std::string path = JoinPath(state.tempDir, name + std::string(kLanguageFileSuffix));
    std::optional<ini::IniDocument> doc;
    if (state.selectedLanguage >= 0 && !name.empty() && fs::FileExists(path)) doc = ini::IniDocument::Load(path);
    if (!doc) return FatalError(state, run.system, exitcode::kNoLanguage);
    state.language = LanguageFile(name, std::move(*doc));
    SetProductText(state);
    state.windowTitle = WindowTitleText(state.Expand(state.language.Text("Title", 0)));
    run.window.SetTitle(state.windowTitle);
    run.window.SetButtonText(WizardButton::Back, state.language.Text("Buttons", 0));
    run.window.SetButtonText(WizardButton::Next, state.language.Text("Buttons", 1));
    run.window.SetButtonText(WizardButton::Cancel, state.language.Text("Buttons", 2));
    return std::nullopt;
}

std::optional<RunEnd> RunStartup(const StartupContext& run) {
    RunState& state = run.state;
    StartupSystem& system = run.system;
    state.userFolderName = system.UserFolderName();
    if (auto end = RelaunchAsAdministrator(run, AsksForAdministrator(state), false)) return end;  // elevated copy

    state.currentPage = kPageNone;  // start-up not complete
    // "/S" is known before the package is read, so that a damaged package run unattended reports its
    // fatal error through the exit code instead of waiting at a message box.
    state.silent = state.commandLine.Has(switches::kSilent);

    if (auto end = UnpackPackage(run)) return end;  // temporary folder, visetup.ini
    if (auto end = RelaunchAsAdministrator(run, PackageNeedsAdministrator(run), true)) return end;

    state.silent = state.silent || state.config.Flag(setupkeys::kSilentInstall);  // silent by switch or configuration
    if (RefusesSilentRun(state)) return RunEnd{exitcode::kRequirement};
    if (state.silent) run.window.MoveOffScreen();

    state.system.administrator = system.IsAdministrator();  // rights and bitness
    state.system.windows64 = system.IsWindows64();
    state.package64 = state.config.Integer(setupkeys::kSystemType) == 1;

    if (auto end = ChooseLanguageFile(run)) return end;  // language list and choice
    SetProductText(state);                               // <AppName> <AppVersion>
    ReadConfiguredValues(state);                         // sizes and flags

    SystemInfo info = system.ReadSystemInfo(state.package64);  // owner and organisation
    info.administrator = state.system.administrator;
    info.windows64 = state.system.windows64;
    state.system = info;
    state.userName = info.registeredOwner.empty() ? state.userFolderName : info.registeredOwner;
    state.userCompany = info.registeredOrganization;

    state.lastExitCode = "-1";  // no program run yet
    state.uninstallerFileName = state.config.Text(setupkeys::kUninstallFileName);

    if (state.commandLine.Has(switches::kLog)) {  // setup log header
        state.log.Enable();
        WriteLogHeader(state.log, {system.LocalDateTimeText(), state.rawCommandLine, state.tempDir, state.productText,
                                   WindowsLogText(state.system), state.system.administrator});
    }
    ApplyCommandLine(state, FileNameOf(state.programPath));  // /T, /X, /U, extra value

    StartUpdateCheck(run);  // update check before installing

    if (auto end = run.parts.DefineVariables(state)) return end;  // [Variables]
    state.totalSize += state.dataFileSize;

    if (auto end = LoadLanguage(run)) return end;  // language file, destination
    run.parts.SetInitialDestination(state);

    SetPageSwitches(state);                               // enabled pages
    if (!state.silent) run.parts.ApplyAppearance(state);  // pictures and fonts
    state.currentPage = kPageLanguage;                    // start-up complete
    return std::nullopt;
}

std::optional<RunEnd> FirstActivation(const StartupContext& run) {
    RunState& state = run.state;
    if (state.currentPage == kPageNone) return RunEnd{exitcode::kCorrupted};  // start-up incomplete
    if (state.config.Integer(setupkeys::kInstallLevel) > 1) run.parts.ShowInstallScopeChoice(state);  // scope choice
    if (state.silent) {  // hidden, or the first page shown
        run.window.Hide();
    } else {
        run.window.Show();
        run.parts.ShowFirstPage(state);
    }
    if (auto end = run.parts.DetectPreviousVersion(state)) return end;  // earlier installations
    run.parts.AdjustDestinationAndScope(state);                         // folder, scope, tasks
    run.window.EnableButton(WizardButton::Next, false);                 // no Next while checking
    if (auto end = RunChecks(run)) return end;                          // requirements, data file, commands
    run.window.EnableButton(WizardButton::Next, true);
    if (!state.silent) return std::nullopt;  // the wizard takes over
    if (RefusesSilentUserInfo(state)) return RunEnd{exitcode::kRequirement};
    return run.parts.InstallSilently(state);
}

std::optional<RunEnd> CloseRequested(const StartupContext& run) {
    RunState& state = run.state;
    if (state.currentPage == kPageNone) return RunEnd{exitcode::kCorrupted, false};
    if (state.currentPage == kPageFinish) return run.parts.FinishActions(state);
    if (!run.window.AskYesNo(state.Message(msg::kCloseQuestion), state.Message(msg::kCloseTitle))) return std::nullopt;
    if (state.currentPage == kPageInstalling) {
        state.cancelRequested = true;
        return std::nullopt;
    }
    return RunEnd{exitcode::kSuccess};
}

int EndRun(RunState& state, StartupSystem& system, const RunEnd& end) {
    if (end.cleanup) system.Cleanup(state);
    if (end.restartWindows) system.RestartWindows();
    return end.exitCode;
}

}  // namespace engine
