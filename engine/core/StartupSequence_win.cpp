/*
 * Runs the Windows start-up sequence, the window's first activation and its close request, with
 * one step for each numbered comment. RunStartup unpacks the package into a new temporary folder
 * and fills RunState: silence, bitness, language, system information, log and variables. It sets
 * currentPage to kPageLanguage only at its end. FirstActivation and CloseRequested test
 * currentPage to refuse a start-up that never completed. Every failure leaves through FatalError,
 * OrdinaryExit, RequirementExit or ExitWithoutCleanup, which end the process. Steps in state.steps
 * are optional hooks, each skipped when unset.
 */
#include <windows.h>
#include <shellapi.h>
#include <commdlg.h>

#include <cstdlib>

#include "engine/core/Exit.h"
#include "engine/core/Extraction.h"
#include "engine/core/Redirection.h"
#include "engine/core/RunState.h"
#include "engine/core/Startup.h"
#include "engine/core/StartupSequence_win.h"
#include "engine/core/WinPaths.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace engine {
namespace {

using Button = wizard::WizardFrame::Button;

// Converts UTF-8 text to the UTF-16 form that the wide Win32 calls take.
std::wstring Wide(const std::string& s) { return text::Utf8ToWide(s); }

// Step 1: a file name with "ADMIN" or "/RUNAS" asks for administrator rights. The copy gets this
// process's arguments and the user-folder name, so that it can find the starting user's folders.
void RelaunchAsAdministrator(RunState& state) {
    // Matching is done on the upper-cased file name only, so "setup_admin.exe" and
    // "SetupAdmin.exe" both ask for the rights; the folder part of the path does not count.
    bool wanted = text::UpperCase(FileNameOf(state.programPath)).find("ADMIN") != std::string::npos ||
                  state.commandLine.Has(switches::kRunAs);
    // Nothing happens when the rights are not wanted or are already held, so an elevated copy
    // never starts another one.
    if (!wanted || IsAdministrator()) return;
    std::wstring file = Wide(state.programPath);
    std::wstring args = Wide(RelaunchArguments(state.rawCommandLine, state.programPath, state.userFolderName));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // SEE_MASK_FLAG_NO_UI stops the shell from showing its own error box when the launch fails.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = args.c_str();
    info.nShow = SW_SHOWNORMAL;
    // The elevated copy takes over the run. This process leaves without clean-up because no
    // temporary folder exists yet.
    if (ShellExecuteExW(&info)) ExitWithoutCleanup(exitcode::kSuccess);
    // Refused or failed: go on without administrator rights.
}

// Step 3: unpack the setup archive into a new temporary folder and open "visetup.ini".
void UnpackPackage(RunState& state, wizard::WizardFrame& frame) {
    // The Windows temporary folder is kept in state, and ChooseSetupTempDir builds the setup
    // folder's name inside it.
    state.windowsTempDir = WindowsTempFolder();
    // Seeds rand, which is the random source ChooseSetupTempDir is given for the folder name.
    std::srand(GetTickCount());
    std::string folder = ChooseSetupTempDir(
        state.windowsTempDir, [] { return std::rand(); },
        [](const std::string& path) { return fs::DirectoryExists(path) || fs::FileExists(path); });
    // The name is tested again just before extraction. A name that exists now gives kTempFolder
    // instead of extracting into someone else's folder.
    bool existedBefore = fs::DirectoryExists(folder) || fs::FileExists(folder);
    // Example: if the chosen folder already exists, code becomes kTempFolder, tempDir stays unset,
    // and FatalError at the check below ends the run.
    int code = existedBefore ? exitcode::kTempFolder : ExtractSetupArchive(state.programPath, folder);
    // Only a folder this run created is ever cleaned.
    if (!existedBefore && fs::DirectoryExists(folder)) state.tempDir = folder;
    // tempDir is already set for a folder this run created, so an extraction failure still leaves
    // that folder known to the exit routines.
    if (code != 0) FatalError(state, code);

    // LoadPictures fails only for a picture that exists but is not a bitmap; missing pictures are
    // allowed.
    if (!frame.LoadPictures(JoinPath(folder, "viwizard.bmp"), JoinPath(folder, "viheader.bmp")))
        FatalError(state, exitcode::kBadBitmap);
    std::optional<ini::IniDocument> config = ini::IniDocument::Load(JoinPath(folder, setupkeys::kSetupIniName));
    // A missing or unreadable "visetup.ini" counts as a failed extraction.
    if (!config) FatalError(state, exitcode::kExtractFailed);
    state.config = SetupConfig(std::move(*config));
    // The options are parsed from the single SetupParameters value of the configuration.
    state.options = SetupOptions(state.config.Text(setupkeys::kSetupParameters));
}

// Maps the LangIDMethod setting: 1 gives the system default language id, 2 the system default UI
// language, and any other value the user's default UI language.
uint32_t SystemLanguageId(int64_t method) {
    switch (method) {
    case 1: return GetSystemDefaultLangID();
    case 2: return GetSystemDefaultUILanguage();
    default: return GetUserDefaultUILanguage();
    }
}

// Step 6: the language list from "*vi.lng" in the temporary folder, and the selected entry.
void ChooseLanguageFile(RunState& state) {
    state.languages.clear();
    WIN32_FIND_DATAW data;
    // Only entries directly in the temporary folder whose names match "*vi.lng" are listed.
    HANDLE find = FindFirstFileW(Wide(JoinPath(state.tempDir, "*vi.lng")).c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = LanguageDisplayName(text::WideToUtf8(data.cFileName));
            // Folders are skipped, and so are names for which LanguageDisplayName returns empty
            // text.
            if (!name.empty() && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) state.languages.push_back(name);
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // A package with no usable language file cannot go on.
    if (state.languages.empty()) FatalError(state, exitcode::kNoLanguage);

    // Loads a language file only when ChooseLanguage asks for that index. An unreadable file gives
    // no id instead of failing the run.
    auto idOf = [&](size_t i) -> std::optional<uint32_t> {
        auto doc = ini::IniDocument::Load(JoinPath(state.tempDir, state.languages[i] + std::string(kLanguageFileSuffix)));
        if (!doc) return std::nullopt;
        return LanguageFile(state.languages[i], std::move(*doc)).LanguageId();
    };
    const SetupConfig& c = state.config;
    std::optional<size_t> chosen =
        ChooseLanguage(state.languages, c.Text(setupkeys::kDefaultLanguage), c.Flag(setupkeys::kAutoDetectLanguage),
                       SystemLanguageId(c.Integer(setupkeys::kLangIdMethod)), idOf);
    // -1 marks "no choice"; LoadLanguage then ends the run with kNoLanguage.
    state.selectedLanguage = chosen ? static_cast<int>(*chosen) : -1;
}

// Builds "<AppName> <AppVersion>" after SelectLanguage resolves each part. It runs again from
// LoadLanguage, because each language change can resolve the parts differently.
void SetProductText(RunState& state) {
    state.productText = state.SelectLanguage(state.config.Text(setupkeys::kAppName)) + " " +
                        state.SelectLanguage(state.config.Text(setupkeys::kAppVersion));
}

void StartUpdateCheck(const RunState& state) {
    const SetupConfig& c = state.config;
    // The updater runs only for an interactive run whose configuration enables both the updater
    // and the check before installing.
    if (state.silent || !c.Flag(setupkeys::kUpdater) || !c.Flag(setupkeys::kCheckUpdateBefore)) return;
    std::string updater = JoinPath(state.tempDir, "Updater.exe");
    // Both Updater.exe and Updater.ini must have been extracted; otherwise nothing is started.
    if (!fs::FileExists(updater) || !fs::FileExists(JoinPath(state.tempDir, "Updater.ini"))) return;
    std::wstring folder = Wide(state.tempDir);
    // ShellExecuteW does not wait. The updater runs with "/S" in the temporary folder, and its
    // result is not checked.
    ShellExecuteW(nullptr, L"open", Wide(updater).c_str(), L"/S", folder.c_str(), SW_SHOWNORMAL);
}

// Package type 1: the data archive lies beside the package; a missing one is asked for.
void LocateExternalDataFile(RunState& state, wizard::WizardFrame& frame) {
    // The data file name is expanded first, then looked for in the folder that holds the running
    // package.
    std::string path = JoinPath(FolderOf(state.programPath), state.Expand(state.config.Text(setupkeys::kDataFileName)));
    if (fs::FileExists(path)) {
        state.externalDataFile = path;
        return;
    }
    // A silent run cannot ask for the file, so it ends as declined.
    if (state.silent) OrdinaryExit(state, exitcode::kDeclined);
    MessageBoxW(frame.Handle(), Wide(state.Message(msg::kDataFileMissing, {path})).c_str(),
                Wide(state.windowTitle).c_str(), MB_OK | MB_ICONWARNING);
    wchar_t chosen[MAX_PATH] = {};
    // A list of description and pattern pairs; the literal's own final null supplies the double
    // null that ends the list.
    static const wchar_t kFilter[] = L"Archive File (*.zip)\0*.zip\0" L"7-Zip File (*.7z)\0*.7z\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = frame.Handle();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // The chosen path is checked again after the dialog, and only an existing file is accepted.
    if (GetOpenFileNameW(&ofn) && fs::FileExists(text::WideToUtf8(chosen))) {
        state.externalDataFile = text::WideToUtf8(chosen);
        return;
    }
    OrdinaryExit(state, exitcode::kDeclined);
}

}  // namespace

// Called at start-up step 15 and again after each language change, so the title, the product text
// and the captions always follow the selected language.
void LoadLanguage(RunState& state, wizard::WizardFrame& frame) {
    std::string name = state.SelectedLanguageName();
    std::string path = JoinPath(state.tempDir, name + std::string(kLanguageFileSuffix));
    // Fails when nothing is selected, when the name is empty, or when the file is not in the
    // temporary folder.
    if (state.selectedLanguage < 0 || name.empty() || !fs::FileExists(path)) FatalError(state, exitcode::kNoLanguage);
    std::optional<ini::IniDocument> doc = ini::IniDocument::Load(path);
    if (!doc) FatalError(state, exitcode::kNoLanguage);
    state.language = LanguageFile(name, std::move(*doc));
    SetProductText(state);
    // The title comes from entry 0 of the file's Title value, with variables expanded before the
    // window title text is built.
    state.windowTitle = WindowTitleText(state.Expand(state.language.Text("Title", 0)));
    frame.SetTitle(state.windowTitle);
    // Entries 0, 1 and 2 of the Buttons value caption Back, Next and Cancel, in that order.
    frame.SetButtonText(Button::Back, state.language.Text("Buttons", 0));
    frame.SetButtonText(Button::Next, state.language.Text("Buttons", 1));
    frame.SetButtonText(Button::Cancel, state.language.Text("Buttons", 2));
}

void RunStartup(RunState& state, wizard::WizardFrame& frame) {
    // The user-folder name must be read before step 1, because the elevated copy receives it as an
    // argument.
    state.userFolderName = UserFolderName();
    RelaunchAsAdministrator(state);                                           // 1

    // kPageNone marks start-up as incomplete until step 19.
    state.currentPage = kPageNone;                                            // 2
    // "/S" is known before the package is read, so that a damaged package run unattended reports its
    // fatal error through the exit code instead of waiting at a message box.
    state.silent = state.commandLine.Has(switches::kSilent);

    UnpackPackage(state, frame);                                              // 3

    // A run is silent when either the switch or the package's configuration asks for it.
    state.silent = state.silent || state.config.Flag(setupkeys::kSilentInstall);  // 4
    if (RefusesSilentRun(state)) OrdinaryExit(state, exitcode::kRequirement);
    // The window is moved off screen rather than hidden, so it still exists for the later steps.
    if (state.silent) frame.MoveOffScreen();

    state.system.administrator = IsAdministrator();                           // 5
    state.system.windows64 = IsWindows64();
    // A SystemType of 1 marks a 64-bit package. That value sets the registry view for step 9 and
    // the file redirection in first activation.
    state.package64 = state.config.Integer(setupkeys::kSystemType) == 1;

    ChooseLanguageFile(state);                                                // 6
    SetProductText(state);                                                    // 7
    ReadConfiguredValues(state);                                              // 8

    SystemInfo info = ReadSystemInfo(state.package64);                        // 9
    info.administrator = state.system.administrator;
    info.windows64 = state.system.windows64;
    // ReadSystemInfo replaces state.system entirely, so the administrator and 64-bit flags from
    // step 5 are copied into it first.
    state.system = info;
    // When no registered owner is recorded, the user-folder name serves as the user name.
    state.userName = info.registeredOwner.empty() ? state.userFolderName : info.registeredOwner;
    state.userCompany = info.registeredOrganization;

    // "-1" means that no program has been run yet.
    state.lastExitCode = "-1";                                                // 10
    state.uninstallerFileName = state.config.Text(setupkeys::kUninstallFileName);

    if (state.commandLine.Has(switches::kLog)) {                              // 11
        state.log.Enable();
        WriteLogHeader(state.log, {LocalDateTimeText(), state.rawCommandLine, state.tempDir, state.productText,
                                   WindowsLogText(state.system), state.system.administrator});
    }
    ApplyCommandLine(state, FileNameOf(state.programPath));                   // 11, 12

    StartUpdateCheck(state);                                                  // 13

    if (state.steps.defineVariables) state.steps.defineVariables(state);     // 14
    // The size of the external data file is added after the variables are defined.
    state.totalSize += state.dataFileSize;

    LoadLanguage(state, frame);                                               // 15
    if (state.steps.setInitialDestination) state.steps.setInitialDestination(state);

    SetPageSwitches(state);                                                   // 16, 17
    if (!state.silent && state.steps.applyAppearance) state.steps.applyAppearance(state);  // 18
    // Only now may first activation and closing treat the start-up as complete.
    state.currentPage = kPageLanguage;                                        // 19
}

void FirstActivation(RunState& state, wizard::WizardFrame& frame) {
    // An activation that arrives before start-up completed ends the run as corrupted.
    if (state.currentPage == kPageNone) OrdinaryExit(state, exitcode::kCorrupted);          // 1
    if (state.config.Integer(setupkeys::kInstallLevel) > 1 && state.steps.showInstallScopeChoice)
        state.steps.showInstallScopeChoice(state);                                          // 2
    if (state.silent) {                                                                     // 3
        frame.Hide();
    } else {
        frame.Show();
        if (state.steps.showFirstPage) state.steps.showFirstPage(state);
    }
    if (state.steps.detectPreviousVersion) state.steps.detectPreviousVersion(state);        // 4
    if (state.steps.adjustDestinationAndScope) state.steps.adjustDestinationAndScope(state);  // 5
    frame.EnableButton(Button::Next, false);                                                // 6
    // File-system redirection stays off from the requirement checks through the commands run
    // before installation.
    DisableFileRedirection(state);                                                          // 7
    if (!state.commandLine.Has(switches::kNoRequirements) && state.steps.checkRequirements)  // 8
        state.steps.checkRequirements(state);
    if (state.config.Integer(setupkeys::kPackageType) == 1) LocateExternalDataFile(state, frame);  // 9
    // Redirection is restored before OrdinaryExit, because that call does not return.
    if (state.steps.runCommands && !state.steps.runCommands(state, "BEFORE INSTALLATION")) {  // 10
        RestoreFileRedirection(state);
        OrdinaryExit(state, exitcode::kCorrupted);
    }
    RestoreFileRedirection(state);                                                          // 11
    frame.EnableButton(Button::Next, true);                                                 // 12
    // An interactive run returns here and the wizard takes over; a silent run goes on to install
    // and then exits.
    if (!state.silent) return;                                                              // 13
    if (RefusesSilentUserInfo(state)) RequirementExit(state);
    if (state.steps.installRun) state.steps.installRun(state);
    OrdinaryExit(state, exitcode::kSuccess);
}

void CloseRequested(RunState& state, wizard::WizardFrame& frame) {
    // Closing before start-up completed skips the clean-up.
    if (state.currentPage == kPageNone) ExitWithoutCleanup(exitcode::kCorrupted);
    if (state.currentPage == kPageFinish) {
        if (state.steps.finishActions) state.steps.finishActions(state);
        OrdinaryExit(state, exitcode::kSuccess);
    }
    // MB_DEFBUTTON2 makes No the default, so pressing Enter keeps the window open.
    int answer = MessageBoxW(frame.Handle(), Wide(state.Message(msg::kCloseQuestion)).c_str(),
                             Wide(state.Message(msg::kCloseTitle)).c_str(),
                             MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
    if (answer != IDYES) return;
    // During installation a Yes only sets cancelRequested, and the window stays open.
    if (state.currentPage == kPageInstalling) {
        state.cancelRequested = true;
        return;
    }
    OrdinaryExit(state, exitcode::kSuccess);
}

}  // namespace engine
