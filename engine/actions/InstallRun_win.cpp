// The install run's sequence. Decisions come from InstallRunRules; the Windows effects from
// InstallRunSystem_win; the other actions through ActionHooks at their fixed places.
#include "engine/actions/InstallRun.h"

#include <windows.h>

#include <algorithm>
#include <set>

#include "engine/actions/InstallRunSystem_win.h"
#include "engine/core/Cleanup.h"
#include "engine/core/Exit.h"
#include "engine/core/Extraction.h"
#include "engine/core/Redirection.h"
#include "engine/core/RunState.h"
#include "shared/fs/FileIo.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"
#include "shared/zip/Zip.h"

namespace actions {
namespace {

namespace keys = setupkeys;
// Block size for copying the data archive out of the package; each block read advances the
// progress bar once and lets pending window messages run.
constexpr size_t kDataBlockSize = 4096;

// Reads a text of the language's "Install" section by key and expands its variables; Task shows
// these texts as the task line of the Install page.
std::string InstallText(engine::RunState& state, int key) { return state.Expand(state.language.Text("Install", key)); }

// Execute walks the steps in order, and the members hold what the steps share: the uninstall log
// that files and folders are appended to, the context passed to hooks and to RollBack, the
// component skips, the carried overwrite answer and the folders known to exist.
class Run {
public:
    // context_ is brace-built from state, log_ and ui, so it relies on log_ being declared, and
    // therefore constructed, before it.
    Run(engine::RunState& state, InstallUi& ui, const WizardChoices& choices, const ActionHooks& hooks)
        : state_(state), ui_(ui), choices_(choices), hooks_(hooks), log_(state.Option(engine::options::kNoCheckRegKeys)),
          context_{state, log_, ui} {}

    void Execute();

private:
    void Task(int key) { ui_.SetTask(InstallText(state_, key)); }
    std::string TempPath(std::string_view name) const { return state_.tempDir + "\\" + std::string(name); }
    std::string InstallPath(std::string_view name) const { return state_.installDir + "\\" + std::string(name); }
    bool Silent() const { return state_.silent; }

    void OpenLog();
    void CopyDataArchive();
    void InstallFiles();
    bool InstallFile(zip::Reader& archive, const engine::FileEntry& entry, int total);
    bool ExistingFileReplaced(zip::Reader& archive, const engine::FileEntry& entry, const std::string& target,
                              const zip::EntryInfo* info);
    bool CreateFolders(const engine::FileEntry& entry, const std::string& target);
    bool WriteFile(zip::Reader& archive, const zip::EntryInfo* info, const std::string& target);
    void ForgetRegistrationsOf(const std::string& target);
    void ExternalData();
    void RunSevenZip(const std::string& dataFile);
    void RunKeys();
    void PlaceUninstaller();

    engine::RunState& state_;
    InstallUi& ui_;
    const WizardChoices& choices_;
    const ActionHooks& hooks_;
    UninstallLog log_;
    InstallContext context_;
    ComponentSkips skips_;
    // Starts at None and is handed to DecideExisting and ApplyAnswer for every existing target, so
    // an answer given for one file can carry over to the later ones.
    AnswerForAll answerForAll_ = AnswerForAll::None;
    // Fixed before any file is installed: true only when UninstallForce is set and the install
    // folder already existed at that moment, since the file loop creates the folder afterwards.
    bool checkForce_ = false;
    std::set<std::string> knownFolders_;  // upper-cased folders that exist
};

// In overwrite mode the log in the install folder is continued together with Uninstall.ini in the
// temp folder; otherwise log_ keeps the log built by the constructor. Either way the general keys
// are then written from the run's values, with texts expanded through the run state.
void Run::OpenLog() {
    std::string logName = LogNameFor(state_.uninstallerFileName);
    if (state_.overwriteMode)
        log_ = UninstallLog::OpenContinued(InstallPath(logName), TempPath("Uninstall.ini"),
                                           state_.Option(engine::options::kNoCheckRegKeys));
    GeneralValues values;
    values.createUninstaller = state_.createUninstaller;
    values.currentUser = state_.currentUserScope;
    values.admin = state_.system.administrator;
    values.package64 = state_.package64;
    values.installDir = state_.installDir;
    values.mainExecutable = state_.mainExecutable;
    WriteGeneralKeys(log_, state_.config.Document(), state_.language.Document(), values,
                     [this](std::string_view t) { return state_.Expand(t); });
}

// Step 6: the data archive lies in the package after the engine image; it is copied out in blocks
// so the progress bar moves, then read from the copy.
void Run::CopyDataArchive() {
    Task(13);
    fs::File package, copy;
    uint64_t size = state_.config.Size(keys::kVIDataFileSize);
    // Failing to open the package, to seek to the archive's offset (the engine's size) or to
    // create the temp copy ends the run with the corrupted exit code.
    if (!package.Open(state_.programPath, fs::File::Mode::ReadShared) ||
        !package.Seek(static_cast<uint64_t>(state_.config.Integer(keys::kEngineSize))) ||
        !copy.Open(TempPath("vidatafile.zip"), fs::File::Mode::CreateWrite))
        engine::OrdinaryExit(state_, engine::exitcode::kCorrupted);
    std::string buffer(kDataBlockSize, '\0');
    uint64_t copied = 0;
    while (copied < size) {
        // Example: a size of 10000 reads 4096, 4096 and then 1808 bytes; the last read is short,
        // so the loop ends there.
        size_t want = static_cast<size_t>(std::min<uint64_t>(kDataBlockSize, size - copied));
        int64_t got = package.Read(buffer.data(), want);
        // A failed read or write stops the copy and keeps whatever was copied so far.
        if (got <= 0 || !copy.Write(buffer.data(), static_cast<size_t>(got))) break;
        copied += static_cast<uint64_t>(got);
        ui_.SetProgress(ProgressPercent(copied, size));
        ui_.PumpMessages();
        // A read shorter than a full block is taken as the end of the data, even when copied has
        // not yet reached size.
        if (static_cast<size_t>(got) < kDataBlockSize) break;
    }
}

// Step 9 and the overwrite rules: true when the existing target is to be replaced.
bool Run::ExistingFileReplaced(zip::Reader& archive, const engine::FileEntry& entry, const std::string& target,
                               const zip::EntryInfo* info) {
    bool replace = true;
    // DecideExisting turns the entry's if-exists mode, the silent flag and any carried answer into
    // one of four decisions; replace starts as true, so every failure on the compare path keeps
    // the default.
    switch (DecideExisting(entry.ifExistsMode, Silent(), answerForAll_)) {
        case ExistingDecision::Replace: replace = true; break;
        case ExistingDecision::Skip: replace = false; break;
        case ExistingDecision::Ask: {
            OverwriteAnswer answer = ui_.AskOverwrite(state_.Message(12, {target}));
            // Closing the overwrite dialog asks whether to close the wizard; Yes rolls back, and
            // otherwise the existing file is kept.
            if (answer == OverwriteAnswer::Closed) {
                if (ui_.ConfirmCloseWizard()) RollBack(context_);
                replace = false;
            } else {
                replace = ApplyAnswer(answer, answerForAll_);
            }
            break;
        }
        case ExistingDecision::CompareNewer: {
            // Any failure on the way means "replace".
            std::string candidate = TempPath(std::to_string(entry.key));
            if (info && archive.ExtractToFile(*info, candidate) == zip::Error::None) {
                NewerInputs in;
                in.newVersion = win::FileVersion(candidate);
                in.installedVersion = win::FileVersion(target);
                in.installedTime = zip::FileDosDateTime(target);
                in.entryTime = info->modified;
                replace = NewerReplaces(in);
            }
            // The temp copy is deleted whether or not its extraction worked.
            win::DeleteIfExists(candidate);
            break;
        }
    }
    // Only a replaced target is deleted here; a kept target stays untouched.
    if (replace) win::DeleteIfExists(target);
    return replace;
}

// Empties the [Others] records that name a file that was not installed, so that it is not
// registered.
void Run::ForgetRegistrationsOf(const std::string& target) {
    ini::IniDocument& config = state_.config.Document();
    const ini::Section* others = config.FindSection(keys::kOthers.name);
    if (!others) return;
    // Keys are collected first and emptied afterwards, so the section is not changed while its
    // entries are being walked.
    std::vector<std::string> emptied;
    for (const ini::Entry& e : others->entries)
        if (!e.value.empty() && text::FindNoCase(state_.Expand(e.value), target) != std::string::npos) emptied.push_back(e.key);
    for (const std::string& key : emptied) config.WriteString(keys::kOthers.name, key, "");
}

bool Run::CreateFolders(const engine::FileEntry& entry, const std::string& target) {
    for (const std::string& folder : FolderPrefixes(target)) {
        // Folders seen in this run are not asked about again: with thousands of files in a few
        // folders that saves most of the file system's round trips.
        std::string known = text::UpperCase(folder);
        if (knownFolders_.count(known)) continue;
        if (win::DirectoryExists(folder)) {
            knownFolders_.insert(known);
            continue;
        }
        if (win::CreateOneDirectory(folder)) {
            knownFolders_.insert(known);
            // Only folders this run created are logged for the uninstaller, and only for entries
            // marked for uninstall; folders that already existed are not logged.
            if (state_.createUninstaller && entry.uninstall) log_.Append(LogSection::Folders, folder);
            continue;
        }
        state_.log.AddLine("Error creating folder: " + folder);
        // A folder under <InstallDir> that cannot be created rolls the run back, after an error
        // box in a non-silent run. For any other folder the person may go on, and a silent run
        // rolls back.
        if (text::FindNoCase(entry.destination, "<InstallDir>") != std::string::npos) {
            if (!Silent()) ui_.ShowError(state_.Message(13, {folder}) + "\r\n\r\n" + state_.Message(28));
            RollBack(context_);
        }
        if (Silent() || !ui_.AskContinueAfterFolderError(state_.Message(13, {folder}) + "\r" + state_.Message(36)))
            RollBack(context_);
        // Going on marks the run as installed with error, skips this file and stops trying the
        // remaining folders of its path.
        state_.installedWithError = true;
        return false;
    }
    return true;
}

// Step 13 with its failure handling; false when the file was passed over (Ignore).
bool Run::WriteFile(zip::Reader& archive, const zip::EntryInfo* info, const std::string& target) {
    // Retry simply loops; Abort rolls back and Ignore leaves the loop. A null info (no archive
    // entry for the key) fails every attempt, so the loop then ends only through Abort or Ignore.
    for (;;) {
        win::DeleteIfExists(target);
        if (info && archive.ExtractToFile(*info, target) == zip::Error::None) return true;
        state_.log.AddLine("Unable to create file: " + target);
        FileErrorAnswer answer;
        if (Silent())
            answer = state_.Option(engine::options::kSilentIgnoreError) ? FileErrorAnswer::Ignore : FileErrorAnswer::Abort;
        else
            answer = ui_.AskFileError(state_.Message(14, {target}));
        if (answer == FileErrorAnswer::Abort) RollBack(context_);
        if (answer == FileErrorAnswer::Ignore) {
            state_.installedWithError = true;
            // The ignored file is missing, so its [Others] records are emptied and it is not
            // registered.
            ForgetRegistrationsOf(target);
            return false;
        }
    }
}

bool Run::InstallFile(zip::Reader& archive, const engine::FileEntry& entry, int total) {
    // Cancel is checked once per file, so it takes effect between files, never in the middle of
    // one.
    if (state_.cancelRequested) RollBack(context_);
    int sourceFiles = static_cast<int>(state_.config.Integer(keys::kSourceFiles));
    if (ComponentSkipsEntry(skips_, entry.key, sourceFiles, entry.destination)) return false;
    std::string target = state_.Expand(entry.destination);
    // A destination that expands to an empty string is passed over without a message.
    if (target.empty()) return false;
    // A target ending in a backslash names only a folder, e.g. "<InstallDir>\Data\": its folders
    // are created and nothing is extracted.
    bool folderOnly = !target.empty() && target.back() == '\\';
    if (!folderOnly && !state_.config.Flag(keys::kHideFileNames)) ui_.SetFile(FileLabelText(target));
    ui_.SetProgress(ProgressPercent(static_cast<uint64_t>(entry.key), static_cast<uint64_t>(total)));
    ui_.PumpMessages();
    // Archive entries are named by the decimal entry key; info is null when the archive has no
    // such entry.
    const zip::EntryInfo* info = archive.Find(std::to_string(entry.key));

    if (!folderOnly && win::FileExists(target) && !ExistingFileReplaced(archive, entry, target, info)) {
        // A kept file's [Others] records are emptied unless kRegisterSkippedFiles asks to register
        // skipped files anyway.
        if (!state_.Option(engine::options::kRegisterSkippedFiles)) ForgetRegistrationsOf(target);
        return false;
    }
    if (!CreateFolders(entry, target) || folderOnly) return false;

    // A replaced target was deleted already, so a file still present here resisted that deletion;
    // the steps below try to free it by ending a running Updater.exe, clearing read-only and
    // unregistering a DLL or OCX.
    if (win::FileExists(target)) {
        std::string name = target.substr(target.find_last_of('\\') + 1);
        if (name == "Updater.exe") {
            // taskkill forcibly ends every Updater.exe process with its child processes; the call
            // does not wait, so the pause below gives it time.
            win::StartProgram(ui_, "cmd.exe", "/C taskkill /F /IM Updater.exe /T", SW_SHOWNORMAL, false);
            win::Wait(ui_, 1000);
        }
        win::MakeWritable(target);
        if (text::EndsWithNoCase(target, ".DLL") || text::EndsWithNoCase(target, ".OCX")) {
            win::UnregisterLibrary(target);
            win::Wait(ui_, 500);
            win::Wait(ui_, 300);
        }
    }
    if (!WriteFile(archive, info, target)) return false;
    // info is not null here, because WriteFile returns true only after extracting from it; the
    // written file gets the archive entry's date unless kNoModifyDate is set.
    if (!state_.Option(engine::options::kNoModifyDate) && !zip::SetFileDosDateTime(target, info->modified))
        state_.log.AddLine("Error SetFileDate: " + target);
    if (state_.createUninstaller && entry.uninstall) log_.Append(LogSection::Files, target);
    ui_.PumpMessages();
    // Packages of fewer than 50 files pause after each one, so the progress stays visible.
    if (total < 50) win::Wait(ui_, 100);
    return true;
}

void Run::InstallFiles() {
    Task(2);
    zip::Reader archive;
    // Reads the copy made by CopyDataArchive; a copy that cannot be opened as an archive ends the
    // run as corrupted.
    if (archive.Open(TempPath("vidatafile.zip")) != zip::Error::None) engine::OrdinaryExit(state_, engine::exitcode::kCorrupted);
    // Skips come from the unticked components only when the component list was shown; otherwise
    // skips_ keeps its default.
    if (choices_.componentListShown) skips_ = SkipsFromUntickedComponents(choices_.untickedComponentLinks);
    int total = static_cast<int>(state_.config.Integer(keys::kTotalFiles));
    // Every file entry goes through InstallFile in configuration order; whether a file was written
    // is not used here.
    for (const engine::FileEntry& entry : state_.config.Files()) InstallFile(archive, entry, total);
    archive.Close();
}

void Run::RunSevenZip(const std::string& dataFile) {
    ExtractionOptions extraction = ExtractionOptionsFrom(state_.config.Text(keys::kDataExtractParam));
    std::string arguments = state_.Expand(SevenZipArguments(dataFile, extraction.options));
    // 7-Zip runs hidden in a silent run or when the extraction options ask for it.
    int show = Silent() || extraction.hidden ? SW_HIDE : SW_SHOWNORMAL;
    // Only a program that could not be started marks the run as installed with error.
    if (!win::StartProgram(ui_, TempPath("7za.exe"), arguments, show, true)) state_.installedWithError = true;
}

// Step 11: data that is not inside the package, beside it (type 1) or downloaded (type 2).
void Run::ExternalData() {
    int64_t type = state_.config.Integer(keys::kPackageType);
    // Type 0 or below means the data lies inside the package, which the file loop has already
    // handled.
    if (type <= 0) return;
    Task(13);
    ui_.SetFile("");
    std::string sevenZip = TempPath("7za.exe");
    if (type == 1) {
        std::string dataFile = state_.Expand("<CurrentDir>") + "\\" + state_.config.Text(keys::kDataFileName);
        // The file named in the configuration is looked for in the current folder first, then the
        // file the run was given as external data.
        if (!win::FileExists(dataFile)) dataFile = state_.externalDataFile;
        if (dataFile.empty() || !win::FileExists(dataFile) || !win::FileExists(sevenZip)) {
            state_.installedWithError = true;
            return;
        }
        RunSevenZip(dataFile);
        return;
    }
    // Any other type treats the data file name as an address: Downloader.exe fetches it into the
    // setup temp folder under the name taken from the address, then 7-Zip extracts that file.
    std::string address = state_.Expand(state_.config.Text(keys::kDataFileName));
    std::string fileName = DownloadFileName(address);
    std::string downloader = TempPath("Downloader.exe");
    if (address.empty() || fileName.empty() || !win::FileExists(downloader)) {
        state_.installedWithError = true;
        return;
    }
    auto code = win::StartProgram(ui_, downloader, state_.Expand(DownloaderArguments(address, "<SetupTempDir>", fileName)),
                                  SW_SHOWNORMAL, true);
    // A downloader that could not be started or that exits with code 2 counts as a failed
    // download.
    if (!code || *code == 2) {
        state_.installedWithError = true;
        return;
    }
    if (!win::FileExists(sevenZip)) {
        state_.installedWithError = true;
        return;
    }
    RunSevenZip(TempPath(fileName));
}

// Step 15: the update checker's and the program's Run values, through the registry action.
void Run::RunKeys() {
    // Without the registry hook no Run values are written; an update frequency of 0 gets a Run
    // value for the updater here, while a frequency above 0 starts the updater at step 25 instead.
    if (!hooks_.applyRegistryRecord) return;
    std::string key = RunKeyFor(state_.currentUserScope);
    if (state_.config.Flag(keys::kAutoCheckUpdate) && state_.config.Integer(keys::kUpdateFrequency) == 0)
        hooks_.applyRegistryRecord(context_, {key, "<AppName> update", "REG_SZ", "\"<InstallDir>\\Updater.exe\" /X", "Yes",
                                              "Yes", "Default"});
    if (choices_.runOnStartupChosen)
        hooks_.applyRegistryRecord(context_, {key, "<AppName>", "REG_SZ", state_.mainExecutable, "Yes", "Yes", "Default"});
    ui_.SetFile("");
}

// Steps 22 to 24.
void Run::PlaceUninstaller() {
    log_.Save(TempPath("Uninstall.ini"));  // a failure shows when the copy below fails
    std::string logName = LogNameFor(state_.uninstallerFileName);
    if (state_.installDir.empty()) {
        // Without a destination the copies would land in the root of the current drive.
        if (state_.createUninstaller) state_.installedWithError = true;
        return;
    }
    if (state_.createUninstaller) {
        bool ok;
        // A fresh install copies the uninstaller and its log; overwrite mode replaces only the
        // log, which OpenLog continued from the installed one.
        if (!state_.overwriteMode) {
            ok = win::CopyReplacing(TempPath("Uninstall.exe"), InstallPath(state_.uninstallerFileName)) &&
                 win::CopyReplacing(TempPath("Uninstall.ini"), InstallPath(logName));
        } else {
            ok = win::CopyReplacing(TempPath("Uninstall.ini"), InstallPath(logName));
        }
        if (!ok) state_.installedWithError = true;
    } else if (state_.config.Flag(keys::kUpdater) && !state_.Option(engine::options::kCustomUpdaterIni)) {
        win::CopyReplacing(TempPath("Uninstall.ini"), InstallPath("Updater.ini"));
    }
}

void Run::Execute() {
    // Step 1.
    std::string dir = text::Trim(state_.installDir);
    // Example: "C:\App\" becomes "C:\App", so InstallPath inserts exactly one separator.
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    state_.installDir = dir;
    if (!IsAbsoluteDestination(dir)) {
        // A destination such as "\App" (a folder variable that resolved to nothing) would put the
        // files on whatever drive the process happens to stand on: nothing is installed.
        state_.log.AddLine("Invalid destination folder: " + dir);
        if (!Silent()) ui_.ShowError(state_.Expand(state_.language.Text("DestinationFolder", 1)) + "\r\n" + dir);
        engine::OrdinaryExit(state_, engine::exitcode::kCorrupted);
    }
    // The main executable must be known before OpenLog writes the general keys and before the Run
    // values and the program entry use it.
    state_.mainExecutable = state_.ConfigText(keys::kMainExe);
    ui_.SetProgress(0);
    Task(12);
    ui_.SetFile("");
    ui_.PumpMessages();
    // Steps 2 to 5.
    OpenLog();
    checkForce_ = state_.config.Flag(keys::kUninstallForce) && win::DirectoryExists(state_.installDir);
    // Redirection stays off through the file, registry, environment and command steps and is
    // restored after them; RollBack restores it as well.
    engine::DisableFileRedirection(state_);
    win::Wait(ui_, 1000);
    // Steps 6 to 8.
    CopyDataArchive();
    InstallFiles();
    Task(10);
    ui_.SetFile("");
    // Step 9.
    if (state_.config.Document().KeyCount(keys::kShortcuts.name) > 0 && hooks_.createShortcuts) {
        Task(3);
        hooks_.createShortcuts(context_);
        ui_.SetFile("");
    }
    // Step 10.
    if (state_.createUninstaller && !state_.overwriteMode) {
        // The uninstaller and its log are recorded now, before they are copied at the end, so that
        // uninstalling removes them too; in overwrite mode nothing is appended for them.
        log_.Append(LogSection::Files, InstallPath(state_.uninstallerFileName));
        log_.Append(LogSection::Files, InstallPath(LogNameFor(state_.uninstallerFileName)));
    }
    ExternalData();
    // Step 12.
    if (choices_.associationsChosen && hooks_.applyAssociations) {
        Task(6);
        ui_.PumpMessages();
        win::Wait(ui_, 500);
        hooks_.applyAssociations(context_);
        win::NotifyAssociationsChanged();
        ui_.SetFile("");
    }
    // Step 13.
    std::vector<engine::Record> registry = state_.config.List(keys::kRegistry);
    if (!registry.empty() && hooks_.applyRegistryRecord) {
        Task(4);
        ui_.PumpMessages();
        win::Wait(ui_, 500);
        for (const engine::Record& r : registry)
            if (state_.cancelRequested || !hooks_.applyRegistryRecord(context_, r.fields)) break;
        ui_.SetFile("");
    }
    // Step 14.
    if (state_.config.Document().KeyCount(keys::kIni.name) > 0 && hooks_.applyIniValues) {
        Task(5);
        hooks_.applyIniValues(context_);
    }
    RunKeys();
    // Step 16.
    if (state_.config.Document().KeyCount(keys::kEnvironments.name) > 0 && hooks_.applyEnvironment) {
        Task(4);
        hooks_.applyEnvironment(context_);
        win::BroadcastEnvironmentChange();
        ui_.SetFile("");
    }
    // Step 17.
    Task(10);
    ui_.PumpMessages();
    if (hooks_.applyOtherRegistrations) hooks_.applyOtherRegistrations(context_);
    ui_.SetFile("");
    if (hooks_.runCommandsAfterInstall) hooks_.runCommandsAfterInstall(context_);
    // Steps 18 and 19.
    engine::RestoreFileRedirection(state_);
    ui_.SetProgress(100);
    ui_.PumpMessages();
    win::Wait(ui_, 500);
    Task(10);
    // Step 20.
    if (state_.createUninstaller && state_.config.Flag(keys::kShowAddRemove) && hooks_.registerInstalledProgram)
        hooks_.registerInstalledProgram(context_);
    if ((state_.config.Flag(keys::kAutoSilentUpdate) || state_.config.Flag(keys::kCheckUseDownloader)) &&
        win::FileExists(TempPath("Downloader.exe"))) {
        // The downloader is logged for uninstall only when its copy succeeded.
        if (win::CopyReplacing(TempPath("Downloader.exe"), InstallPath("Downloader.exe")))
            log_.Append(LogSection::Files, InstallPath("Downloader.exe"));
    }
    // Step 21.
    if (checkForce_) {
        std::vector<std::string> values;
        for (const std::string& name : ProtectedFolderVariables()) values.push_back(state_.Expand(name));
        // When the folder existed before the run and equals one of the expanded protected folder
        // variables, the log's UninstallForce flag is cleared.
        if (IsProtectedDestination(state_.installDir, values)) log_.SetGeneralFlag("UninstallForce", false);
    }
    PlaceUninstaller();
    // Step 25.
    int64_t frequency = state_.config.Integer(keys::kUpdateFrequency);
    // A frequency above 0 starts the installed updater elevated through "runas", with that
    // frequency, without waiting for it.
    if (state_.config.Flag(keys::kAutoCheckUpdate) && frequency > 0)
        win::StartProgram(ui_, InstallPath("Updater.exe"), "/S /AUTORUNON " + std::to_string(frequency), SW_SHOW, false,
                          "runas");
    // Step 26.
    ui_.PumpMessages();
    if (state_.config.Flag(keys::kBeep)) win::SystemBeep();
}

}  // namespace

void RunInstall(engine::RunState& state, InstallUi& ui, const WizardChoices& choices, const ActionHooks& hooks) {
    Run run(state, ui, choices, hooks);
    run.Execute();
}

void RollBack(InstallContext& context) {
    engine::RunState& state = context.state;
    engine::RestoreFileRedirection(state);
    // The partial log goes to the temp folder, where the uninstaller started next reads it.
    context.log.Save(state.tempDir + "\\Uninstall.ini");
    // Overwrite mode runs no uninstaller, so nothing installed so far is removed; the run ends
    // with the rolled-back exit code either way.
    if (!state.overwriteMode) {
        // The uninstaller removes, from the partial log, everything installed so far; it works in
        // place (it is not among the recorded files), so its process ending means it is done.
        win::StartProgram(context.ui, state.tempDir + "\\Uninstall.exe", "/S /R", SW_SHOWNORMAL, true);
    }
    engine::OrdinaryExit(state, engine::exitcode::kRolledBack);
}

}  // namespace actions
