// The install run's sequence. Decisions come from InstallRunRules, effects on the system from
// InstallSystem, the other actions from InstallActions at their fixed places. Only the package and
// the copy of its data archive in the setup temporary folder are read here directly.
//
// A rollback can be asked for deep inside the file loop (a file that cannot be written, a folder
// inside the installation folder, Cancel); each step hands it back as a value up to Execute, which
// carries it out and returns its outcome.
#include "engine/actions/InstallRun.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/Exit.h"
#include "engine/core/Extraction.h"
#include "engine/core/Language.h"
#include "engine/core/RunState.h"
#include "shared/fs/FileIo.h"
#include "shared/fs/PathRules.h"
#include "shared/hash/Sha256.h"
#include "shared/package/SetupArchive.h"
#include "shared/package/SetupKeys.h"
#include "shared/package/UninstallLogFormat.h"
#include "shared/text/Text.h"
#include "shared/zip/Zip.h"

namespace actions {
namespace {

namespace keys = setupkeys;
namespace msg = engine::msg;
// Each block of the data archive's copy costs a read, a write, a progress update and a message
// pump; 1 MB blocks keep the bar moving several times a second at disk speed without paying those
// for every 4 KB.
constexpr size_t kDataBlockSize = 1 << 20;

// Task label texts: keys of the language file's [Install] section.
constexpr int kTaskCopying = 2;
constexpr int kTaskShortcuts = 3;
constexpr int kTaskRegistry = 4;
constexpr int kTaskIni = 5;
constexpr int kTaskAssociations = 6;
constexpr int kTaskFinishing = 10;
constexpr int kTaskPreparing = 12;
constexpr int kTaskExtracting = 13;

// How a step lets the run go on: with what follows, past the current file, or into the rollback
// (Damaged: the package's own data failed its checks, which no answer can mend). Occupied: a new
// file was to be created where something already is.
enum class Next { Go, SkipFile, RollBack, Damaged, Occupied };

// Shown when an entry of the data archive fails its checks: target, entry number, reason.
constexpr char kDamagedEntryText[] =
    "The setup file is corrupted: the data for \"%s\" (entry %s of the data archive) cannot be unpacked (%s).\r\n\r\n"
    "Please obtain a new copy of the file.";

bool RollsBack(ActionResult result) { return result == ActionResult::RollBack; }

class Run {
public:
    Run(engine::RunState& state, InstallUi& ui, InstallSystem& system, InstallActions& actions,
        const WizardChoices& choices)
        : state_(state),
          ui_(ui),
          system_(system),
          actions_(actions),
          choices_(choices),
          log_(state.Option(engine::options::kNoCheckRegKeys)),
          context_{state, log_, ui, system, choices.startMenuShortcutsChosen, choices.desktopShortcutsChosen} {}

    InstallOutcome Execute();

private:
    void Task(int key) { ui_.SetTask(state_.Expand(state_.language.Text("Install", key))); }
    // The setup temporary folder is the engine's own; the installation folder is a Windows path.
    std::string TempPath(std::string_view name) const { return engine::JoinPath(state_.tempDir, name); }
    std::string InstallPath(std::string_view name) const { return state_.installDir + "\\" + std::string(name); }
    // A program of the system folder by full path, started in that folder: neither it nor a DLL it
    // loads can come from the folder the setup was started from.
    ProgramStart SystemProgram(std::string_view program, std::string parameters) const {
        std::string folder = state_.Expand("<SYSTEMDIR>");
        while (!folder.empty() && folder.back() == '\\') folder.pop_back();
        return {folder + "\\" + std::string(program), std::move(parameters), WindowShow::Normal, false, false, folder};
    }
    bool Silent() const { return state_.silent; }
    bool HasEntries(const keys::ListSection& section) const {
        return state_.config.Document().KeyCount(section.name) > 0;
    }

    bool TakeDestination();
    void OpenLog();
    bool CopyDataArchive();
    Next InstallFiles(zip::Reader& archive);
    Next InstallFile(zip::Reader& archive, const engine::FileEntry& entry, int total);
    Next ExistingFile(zip::Reader& archive, const engine::FileEntry& entry, const std::string& target,
                      const zip::EntryInfo* info);
    Next CreateFolders(const engine::FileEntry& entry, const std::string& target);
    bool KeepsStandardUsersOut(const std::string& folder) const;
    bool CreateFolder(const std::string& folder);
    Next WriteTarget(zip::Reader& archive, const engine::FileEntry& entry, const zip::EntryInfo* info,
                     const std::string& target, bool mayExist);
    Next ReplaceTarget(zip::Reader& archive, const engine::FileEntry& entry, const zip::EntryInfo* info,
                       const std::string& target);
    Next DamagedEntry(const engine::FileEntry& entry, const std::string& target, zip::Error error);
    void ForgetRegistrationsOf(const std::string& target);
    void ExternalData();
    void ExtractDataFile(const std::string& dataFile);
    void ExternalDataFailed(const std::string& reason);
    Next OtherActions();
    ActionResult RunKeys();
    void PlaceUninstaller();
    void SaveLog() { system_.WriteWholeFile(TempPath(logformat::kLogName), log_.Document().Serialize()); }
    InstallOutcome Unreadable(const std::string& reason);
    InstallOutcome RollBack();

    engine::RunState& state_;
    InstallUi& ui_;
    InstallSystem& system_;
    InstallActions& actions_;
    const WizardChoices& choices_;
    UninstallLog log_;
    InstallContext context_;
    ComponentSkips skips_;
    AnswerForAll answerForAll_ = AnswerForAll::None;
    bool checkForce_ = false;
    std::set<std::string> knownFolders_;  // upper-cased folders that exist
};

// The destination field trimmed and without a trailing backslash. A destination such as "\App" (a
// folder variable that resolved to nothing) would put the files on whatever drive the process
// happens to stand on: false, and nothing is installed.
bool Run::TakeDestination() {
    std::string dir = text::Trim(state_.installDir);
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    state_.installDir = dir;
    if (IsAbsoluteDestination(dir)) return true;
    state_.log.AddLine("Invalid destination folder: " + dir);
    if (!Silent()) ui_.ShowError(state_.Expand(state_.language.Text("DestinationFolder", 1)) + "\r\n" + dir);
    return false;
}

// Overwrite mode continues the previous copy's log, found beside its uninstaller.
void Run::OpenLog() {
    bool noCheckRegKeys = state_.Option(engine::options::kNoCheckRegKeys);
    if (state_.overwriteMode) {
        if (std::optional<std::string> previous =
                system_.ReadWholeFile(InstallPath(logformat::LogNameFor(state_.uninstallerFileName))))
            log_ = UninstallLog(ini::IniDocument::Parse(*previous), noCheckRegKeys);
    }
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

// The data archive lies in the package after the engine image; it is copied out in blocks so the
// progress bar moves, then read from the copy. False, with the log line saying why, when the
// package or the copy cannot be opened or the package ends before the archive does.
bool Run::CopyDataArchive() {
    Task(kTaskExtracting);
    fs::File package, copy;
    uint64_t size = state_.config.Size(keys::kVIDataFileSize);
    if (!package.Open(state_.programPath, fs::File::Mode::ReadShared) ||
        !package.Seek(static_cast<uint64_t>(state_.config.Integer(keys::kEngineSize)))) {
        state_.log.AddLine("Unable to read the setup file: " + state_.programPath);
        return false;
    }
    if (!copy.Open(TempPath(package::kDataArchiveCopy), fs::File::Mode::CreateWrite)) {
        state_.log.AddLine("Unable to create file: " + TempPath(package::kDataArchiveCopy));
        return false;
    }
    std::string buffer(kDataBlockSize, '\0');
    uint64_t copied = 0;
    while (copied < size) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(kDataBlockSize, size - copied));
        int64_t got = package.Read(buffer.data(), want);
        if (got <= 0 || !copy.Write(buffer.data(), static_cast<size_t>(got))) break;
        copied += static_cast<uint64_t>(got);
        ui_.SetProgress(ProgressPercent(copied, size));
        ui_.PumpMessages();
        if (static_cast<size_t>(got) < kDataBlockSize) break;
    }
    if (copied == size) return true;
    state_.log.AddLine("Damaged package: the data archive ends after " + std::to_string(copied) + " of " +
                       std::to_string(size) + " bytes");
    return false;
}

// An existing target: Go replaces it (it is deleted here), SkipFile keeps it.
Next Run::ExistingFile(zip::Reader& archive, const engine::FileEntry& entry, const std::string& target,
                       const zip::EntryInfo* info) {
    bool replace = true;
    switch (DecideExisting(entry.ifExistsMode, Silent(), answerForAll_)) {
        case ExistingDecision::Replace: replace = true; break;
        case ExistingDecision::Skip: replace = false; break;
        case ExistingDecision::Ask: {
            OverwriteAnswer answer = ui_.AskOverwrite(state_.Message(msg::kFileExists, {target}));
            if (answer == OverwriteAnswer::Closed) {
                if (ui_.ConfirmCloseWizard()) return Next::RollBack;
                replace = false;
            } else {
                replace = ApplyAnswer(answer, answerForAll_);
            }
            break;
        }
        case ExistingDecision::CompareNewer: {
            // Any failure on the way means "replace", except damaged data: the installed file then
            // stays as it is.
            std::string candidate = TempPath(std::to_string(entry.key));
            zip::Error extracted =
                info ? system_.ExtractEntry(archive, *info, candidate, {}).error : zip::Error::NotFound;
            if (extracted != zip::Error::None && extracted != zip::Error::WriteFailed)
                return DamagedEntry(entry, target, extracted);
            if (extracted == zip::Error::None) {
                NewerInputs in;
                in.newVersion = system_.FileVersion(candidate);
                in.installedVersion = system_.FileVersion(target);
                in.installedTime = system_.ModifiedTime(target);
                in.entryTime = info->modified;
                replace = NewerReplaces(in);
            }
            system_.RemoveFile(candidate);
            break;
        }
    }
    if (!replace) return Next::SkipFile;
    system_.RemoveFile(target);
    return Next::Go;
}

// Empties the [Others] records that name a file that was not installed, so that it is not
// registered.
void Run::ForgetRegistrationsOf(const std::string& target) {
    ini::IniDocument& config = state_.config.Document();
    const ini::Section* others = config.FindSection(keys::kOthers.name);
    if (!others) return;
    std::vector<std::string> emptied;
    for (const ini::Entry& e : others->entries)
        if (!e.value.empty() && text::FindNoCase(state_.Expand(e.value), target) != std::string::npos)
            emptied.push_back(e.key);
    for (const std::string& key : emptied) config.WriteString(keys::kOthers.name, key, "");
}

// The installation folder of an all-users installation holds the uninstall log, which an elevated
// uninstaller trusts only when no standard user could have changed it. Created outside the program
// folders (say on a drive's root) it would inherit permissions that let every user change files, so
// it is created with an access list of its own, so that nothing can be put in it in the meantime
// either. Only an administrator's run does so: anyone else would lock themselves out of their own
// installation. A folder that existed before keeps its permissions.
bool Run::KeepsStandardUsersOut(const std::string& folder) const {
    if (state_.currentUserScope || !state_.system.administrator || !paths::SamePath(folder, state_.installDir))
        return false;
    for (const char* programFolder : {"<PROGRAMFILES>", "<PROGRAMFILES64>", "<PROGRAMFILES86>", "<COMMONFILES>"})
        if (paths::IsInsideFolder(folder, state_.Expand(programFolder))) return false;
    return true;
}

// One folder level; the installation folder as above when that applies, else (also when that was
// refused) as any other folder.
bool Run::CreateFolder(const std::string& folder) {
    if (!KeepsStandardUsersOut(folder)) return system_.CreateFolder(folder);
    if (system_.CreateAdministratorsFolder(folder)) return true;
    state_.log.AddLine("Unable to keep standard users out of folder: " + folder);
    return system_.CreateFolder(folder);
}

Next Run::CreateFolders(const engine::FileEntry& entry, const std::string& target) {
    for (const std::string& folder : FolderPrefixes(target)) {
        // Folders seen in this run are not asked about again: with thousands of files in a few
        // folders that saves most of the file system's round trips.
        std::string known = text::UpperCase(folder);
        if (knownFolders_.count(known)) continue;
        if (system_.DirectoryExists(folder)) {
            knownFolders_.insert(known);
            continue;
        }
        if (CreateFolder(folder)) {
            knownFolders_.insert(known);
            if (state_.createUninstaller && entry.uninstall) log_.Append(LogSection::Folders, folder);
            continue;
        }
        state_.log.AddLine("Error creating folder: " + folder);
        if (text::FindNoCase(entry.destination, "<InstallDir>") != std::string::npos) {
            if (!Silent())
                ui_.ShowError(state_.Message(msg::kFolderNotCreated, {folder}) + "\r\n\r\n" +
                              state_.Message(msg::kFolderInsideInstallation));
            return Next::RollBack;
        }
        if (Silent() || !ui_.AskContinueAfterFolderError(state_.Message(msg::kFolderNotCreated, {folder}) + "\r" +
                                                         state_.Message(msg::kContinueAnyway)))
            return Next::RollBack;
        state_.installedWithError = true;
        return Next::SkipFile;
    }
    return Next::Go;
}

// The entry's data fails its checks (CRC-32, sizes, headers) or the archive lacks it: the package is
// damaged, and neither Retry nor Ignore could install the file as the author built it.
Next Run::DamagedEntry(const engine::FileEntry& entry, const std::string& target, zip::Error error) {
    const std::string number = std::to_string(entry.key);
    state_.log.AddLine("Damaged package: data archive entry " + number + " for " + target + ": " +
                       zip::ErrorText(error));
    if (!Silent()) ui_.ShowError(engine::FillPlaceholders(kDamagedEntryText, {target, number, zip::ErrorText(error)}));
    return Next::Damaged;
}

// Writes the entry to the target with its modification time, with the file error's question;
// SkipFile when it was passed over. Unless the target may exist, the file is created only where
// nothing is at the path, and Occupied returned when something is: a new file then costs one call
// on its path, where asking first and then creating would cost two (under Wine every call on a
// missing path reads the whole folder to rule out a name differing only in case).
Next Run::WriteTarget(zip::Reader& archive, const engine::FileEntry& entry, const zip::EntryInfo* info,
                      const std::string& target, bool mayExist) {
    const bool setTime = !state_.Option(engine::options::kNoModifyDate);
    for (;; mayExist = true) {
        if (mayExist) system_.RemoveFile(target);
        EntryWritten written;
        if (info)
            written = system_.ExtractEntry(archive, *info, target, {!mayExist, setTime});
        else
            written.error = zip::Error::NotFound;
        if (written.occupied) return Next::Occupied;
        if (written.error == zip::Error::None) {
            if (setTime && !written.timeSet) state_.log.AddLine("Error SetFileDate: " + target);
            return Next::Go;
        }
        if (written.error != zip::Error::WriteFailed) return DamagedEntry(entry, target, written.error);
        state_.log.AddLine("Unable to create file: " + target);
        FileErrorAnswer answer;
        if (Silent())
            answer =
                state_.Option(engine::options::kSilentIgnoreError) ? FileErrorAnswer::Ignore : FileErrorAnswer::Abort;
        else
            answer = ui_.AskFileError(state_.Message(msg::kFileCreateError, {target}));
        if (answer == FileErrorAnswer::Abort) return Next::RollBack;
        if (answer == FileErrorAnswer::Ignore) {
            state_.installedWithError = true;
            ForgetRegistrationsOf(target);
            return Next::SkipFile;
        }
    }
}

// Something is at the target (or the archive lacks the entry): a file there follows its mode, and
// one that is to be replaced is deleted first (a running update checker stopped, a library
// unregistered).
Next Run::ReplaceTarget(zip::Reader& archive, const engine::FileEntry& entry, const zip::EntryInfo* info,
                        const std::string& target) {
    const bool existed = system_.FileExists(target);
    if (existed) {
        Next existing = ExistingFile(archive, entry, target, info);
        if (existing == Next::SkipFile && !state_.Option(engine::options::kRegisterSkippedFiles))
            ForgetRegistrationsOf(target);
        if (existing != Next::Go) return existing;
    }
    // Only a target that existed is asked again (the deletion may have failed).
    const bool stillThere = existed && system_.FileExists(target);
    if (stillThere) {
        std::string name = target.substr(target.find_last_of('\\') + 1);
        if (name == package::kUpdaterEntry) {
            system_.StartProgram(SystemProgram("cmd.exe", "/C taskkill /F /IM Updater.exe /T"));
            system_.Wait(1000);
        }
        system_.MakeWritable(target);
        if (text::EndsWithNoCase(target, ".DLL") || text::EndsWithNoCase(target, ".OCX")) {
            system_.UnregisterLibrary(target);
            system_.Wait(500);
            system_.Wait(300);
        }
    }
    Next written = WriteTarget(archive, entry, info, target, stillThere);
    // Something came back at the path after it was deleted.
    return written == Next::Occupied ? WriteTarget(archive, entry, info, target, true) : written;
}

Next Run::InstallFile(zip::Reader& archive, const engine::FileEntry& entry, int total) {
    if (state_.cancelRequested) return Next::RollBack;
    int sourceFiles = static_cast<int>(state_.config.Integer(keys::kSourceFiles));
    if (ComponentSkipsEntry(skips_, entry.key, sourceFiles, entry.destination)) return Next::SkipFile;
    std::string target = state_.Expand(entry.destination);
    if (target.empty()) return Next::SkipFile;
    bool folderOnly = target.back() == '\\';
    if (!folderOnly && !state_.config.Flag(keys::kHideFileNames)) ui_.SetFile(FileLabelText(target));
    ui_.SetProgress(ProgressPercent(static_cast<uint64_t>(entry.key), static_cast<uint64_t>(total)));
    ui_.PumpMessages();
    const zip::EntryInfo* info = archive.Find(std::to_string(entry.key));

    // The folders come first: where a file already is, they all exist and nothing is created.
    Next folders = CreateFolders(entry, target);
    if (folders != Next::Go || folderOnly) return folders;
    Next written = info ? WriteTarget(archive, entry, info, target, false) : Next::Occupied;
    if (written == Next::Occupied) written = ReplaceTarget(archive, entry, info, target);
    if (written != Next::Go) return written;
    if (state_.createUninstaller && entry.uninstall) log_.Append(LogSection::Files, target);
    ui_.PumpMessages();
    if (total < 50) system_.Wait(100);
    return Next::Go;
}

Next Run::InstallFiles(zip::Reader& archive) {
    if (choices_.componentListShown) skips_ = SkipsFromUntickedComponents(choices_.untickedComponentLinks);
    int total = static_cast<int>(state_.config.Integer(keys::kTotalFiles));
    for (const engine::FileEntry& entry : state_.config.Files()) {
        Next next = InstallFile(archive, entry, total);
        if (next == Next::RollBack || next == Next::Damaged) return next;
    }
    return Next::Go;
}

// 7-Zip's exit codes: 0 done, 1 done with warnings; anything else is a failure.
constexpr unsigned long kSevenZipWarning = 1;

// A failure of the external data step: the run ends marked as installed with error, the setup log
// says why and, with a window, so does an error box.
void Run::ExternalDataFailed(const std::string& reason) {
    state_.log.AddLine("External data: " + reason);
    if (!Silent()) ui_.ShowActionError(reason);
    state_.installedWithError = true;
}

// The data file is held (nobody can change or replace it) from the digest check until 7-Zip has
// read it, so what was checked is what is extracted; a file that differs from the one the package
// names is never shown to 7-Zip. A hidden 7-Zip gets no input, so it can never wait for an answer.
void Run::ExtractDataFile(const std::string& dataFile) {
    std::unique_ptr<HeldFile> held;
    const std::string recorded = state_.config.Text(keys::kDataFileSha256);
    if (!recorded.empty()) {
        std::optional<hash::Sha256Digest> parsed = hash::ParseSha256Hex(recorded);
        std::optional<std::string> expected = parsed ? std::optional(hash::ToHex(*parsed)) : std::nullopt;
        held = system_.HoldFile(dataFile);
        std::optional<std::string> actual = held ? held->Sha256() : std::nullopt;
        if (!expected || !actual || *actual != *expected) {
            ExternalDataFailed("The data file does not match this setup package and was not extracted:\r\n" + dataFile);
            return;
        }
    }
    ExtractionOptions extraction = ExtractionOptionsFrom(state_.config.Text(keys::kDataExtractParam));
    const bool hidden = Silent() || extraction.hidden;
    ProgramStart start{TempPath(package::kSevenZipEntry),
                       state_.Expand(SevenZipArguments(dataFile, extraction.options)),
                       hidden ? WindowShow::Hidden : WindowShow::Normal, true};
    start.noInput = hidden;
    std::optional<unsigned long> code = system_.StartProgram(start);
    if (!code)
        ExternalDataFailed("7-Zip could not be started:\r\n" + start.file);
    else if (*code > kSevenZipWarning)
        ExternalDataFailed("7-Zip could not extract the data file (exit code " + std::to_string(*code) + "):\r\n" +
                           dataFile);
}

// Data that is not inside the package, beside it (type 1) or downloaded (type 2).
void Run::ExternalData() {
    int64_t type = state_.config.Integer(keys::kPackageType);
    if (type <= 0) return;
    Task(kTaskExtracting);
    ui_.SetFile("");
    std::string sevenZip = TempPath(package::kSevenZipEntry);
    if (type == 1) {
        std::string dataFile = state_.Expand("<CurrentDir>") + "\\" + state_.config.Text(keys::kDataFileName);
        if (!system_.FileExists(dataFile)) dataFile = state_.externalDataFile;
        if (dataFile.empty() || !system_.FileExists(dataFile))
            ExternalDataFailed("The data file was not found:\r\n" + dataFile);
        else if (!system_.FileExists(sevenZip))
            ExternalDataFailed("7-Zip is missing from the setup package:\r\n" + sevenZip);
        else
            ExtractDataFile(dataFile);
        return;
    }
    std::string address = state_.Expand(state_.config.Text(keys::kDataFileName));
    std::string fileName = DownloadFileName(address);
    std::string downloader = TempPath(package::kDownloaderEntry);
    // The name becomes a path in the private temporary folder: one with a folder part, a drive or
    // a quote could place the file elsewhere or change the downloader's arguments.
    if (address.empty() || address.find('"') != std::string::npos || !IsPlainDownloadName(fileName)) {
        ExternalDataFailed("The data file's address names no plain file name:\r\n" + address);
        return;
    }
    if (!system_.FileExists(downloader)) {
        ExternalDataFailed("The downloader is missing from the setup package:\r\n" + downloader);
        return;
    }
    auto code =
        system_.StartProgram({downloader, state_.Expand(DownloaderArguments(address, "<SetupTempDir>", fileName)),
                              WindowShow::Normal, true});
    if (!code || *code == 2) {
        ExternalDataFailed("The data file could not be downloaded:\r\n" + address);
        return;
    }
    if (!system_.FileExists(sevenZip)) {
        ExternalDataFailed("7-Zip is missing from the setup package:\r\n" + sevenZip);
        return;
    }
    ExtractDataFile(TempPath(fileName));
}

// The update checker's and the program's Run values, through the registry action.
ActionResult Run::RunKeys() {
    std::string key = RunKeyFor(state_.currentUserScope);
    ActionResult result = ActionResult::Continue;
    if (state_.config.Flag(keys::kAutoCheckUpdate) && state_.config.Integer(keys::kUpdateFrequency) == 0)
        result = actions_.ApplyRegistryRecord(
            context_, {key, "<AppName> update", "REG_SZ", "\"<InstallDir>\\Updater.exe\" /X", "Yes", "Yes", "Default"});
    if (!RollsBack(result) && choices_.runOnStartupChosen)
        result = actions_.ApplyRegistryRecord(
            context_, {key, "<AppName>", "REG_SZ", state_.mainExecutable, "Yes", "Yes", "Default"});
    ui_.SetFile("");
    return result;
}

// From the shortcuts to the commands after installation.
Next Run::OtherActions() {
    if (HasEntries(keys::kShortcuts)) {
        Task(kTaskShortcuts);
        if (RollsBack(actions_.CreateShortcuts(context_))) return Next::RollBack;
        ui_.SetFile("");
    }
    if (state_.createUninstaller && !state_.overwriteMode) {
        log_.Append(LogSection::Files, InstallPath(state_.uninstallerFileName));
        log_.Append(LogSection::Files, InstallPath(logformat::LogNameFor(state_.uninstallerFileName)));
    }
    ExternalData();
    if (choices_.associationsChosen) {
        Task(kTaskAssociations);
        ui_.PumpMessages();
        system_.Wait(500);
        if (RollsBack(actions_.ApplyAssociations(context_))) return Next::RollBack;
        system_.NotifyAssociationsChanged();
        ui_.SetFile("");
    }
    std::vector<engine::Record> registry = state_.config.List(keys::kRegistry);
    if (!registry.empty()) {
        Task(kTaskRegistry);
        ui_.PumpMessages();
        system_.Wait(500);
        for (const engine::Record& r : registry) {
            if (state_.cancelRequested) break;
            ActionResult result = actions_.ApplyRegistryRecord(context_, r.fields);
            if (RollsBack(result)) return Next::RollBack;
            if (result == ActionResult::Stop) break;
        }
        ui_.SetFile("");
    }
    if (HasEntries(keys::kIni)) {
        Task(kTaskIni);
        if (RollsBack(actions_.ApplyIniValues(context_))) return Next::RollBack;
    }
    if (RollsBack(RunKeys())) return Next::RollBack;
    if (HasEntries(keys::kEnvironments)) {
        Task(kTaskRegistry);
        if (RollsBack(actions_.ApplyEnvironment(context_))) return Next::RollBack;
        system_.BroadcastEnvironmentChange();
        ui_.SetFile("");
    }
    Task(kTaskFinishing);
    ui_.PumpMessages();
    if (RollsBack(actions_.ApplyOtherRegistrations(context_))) return Next::RollBack;
    ui_.SetFile("");
    if (RollsBack(actions_.RunCommandsAfterInstall(context_))) return Next::RollBack;
    return Next::Go;
}

// Saves the log, then places the uninstaller and the log in the installation folder (or the log as
// the update checker's "Updater.ini" when there is no uninstaller).
void Run::PlaceUninstaller() {
    SaveLog();  // a failure shows when the copy below fails
    std::string logName = logformat::LogNameFor(state_.uninstallerFileName);
    if (state_.createUninstaller) {
        bool ok;
        if (!state_.overwriteMode) {
            ok = system_.CopyReplacing(TempPath(package::kUninstallerEntry), InstallPath(state_.uninstallerFileName)) &&
                 system_.CopyReplacing(TempPath(logformat::kLogName), InstallPath(logName));
        } else {
            ok = system_.CopyReplacing(TempPath(logformat::kLogName), InstallPath(logName));
        }
        if (!ok) state_.installedWithError = true;
    } else if (state_.config.Flag(keys::kUpdater) && !state_.Option(engine::options::kCustomUpdaterIni)) {
        system_.CopyReplacing(TempPath(logformat::kLogName), InstallPath(package::kUpdaterIniEntry));
    }
}

// The data archive cannot be used at all: nothing was installed yet. The log already says why.
InstallOutcome Run::Unreadable(const std::string& reason) {
    system_.RestoreRedirection();
    if (!reason.empty()) state_.log.AddLine(reason);
    if (!Silent()) ui_.ShowError(engine::FatalErrorText(engine::exitcode::kCorrupted));
    return InstallOutcome::Failed;
}

// Saves the log as recorded so far and, unless an installed copy is being updated, lets the
// uninstaller remove from it everything installed so far. The uninstaller works in place (it is not
// among the recorded files), so its process ending means it is done.
InstallOutcome Run::RollBack() {
    system_.RestoreRedirection();
    state_.log.AddLine("Rolling back the installation");
    SaveLog();
    if (!state_.overwriteMode)
        system_.StartProgram({TempPath(package::kUninstallerEntry), "/S /R", WindowShow::Normal, true});
    return InstallOutcome::RolledBack;
}

InstallOutcome Run::Execute() {
    if (!TakeDestination()) return InstallOutcome::Failed;
    state_.mainExecutable = state_.ConfigText(keys::kMainExe);
    ui_.SetProgress(0);
    Task(kTaskPreparing);
    ui_.SetFile("");
    ui_.PumpMessages();
    OpenLog();
    checkForce_ = state_.config.Flag(keys::kUninstallForce) && system_.DirectoryExists(state_.installDir);
    system_.SwitchRedirectionOff();
    system_.Wait(1000);

    if (!CopyDataArchive()) return Unreadable("");
    Task(kTaskCopying);
    zip::Reader archive;
    if (zip::Error e = archive.Open(TempPath(package::kDataArchiveCopy)); e != zip::Error::None)
        return Unreadable(std::string("Damaged package: the data archive cannot be read: ") + zip::ErrorText(e));
    Next files = InstallFiles(archive);
    archive.Close();
    if (files == Next::RollBack) return RollBack();
    if (files == Next::Damaged) {
        RollBack();
        return InstallOutcome::Damaged;
    }
    Task(kTaskFinishing);
    ui_.SetFile("");
    if (OtherActions() == Next::RollBack) return RollBack();

    system_.RestoreRedirection();
    ui_.SetProgress(100);
    ui_.PumpMessages();
    system_.Wait(500);
    Task(kTaskFinishing);
    if (state_.createUninstaller && state_.config.Flag(keys::kShowAddRemove) &&
        RollsBack(actions_.RegisterInstalledProgram(context_)))
        return RollBack();
    if ((state_.config.Flag(keys::kAutoSilentUpdate) || state_.config.Flag(keys::kCheckUseDownloader)) &&
        system_.FileExists(TempPath(package::kDownloaderEntry))) {
        if (system_.CopyReplacing(TempPath(package::kDownloaderEntry), InstallPath(package::kDownloaderEntry)))
            log_.Append(LogSection::Files, InstallPath(package::kDownloaderEntry));
    }
    if (checkForce_) {
        std::vector<std::string> values;
        for (const std::string& name : ProtectedFolderVariables()) values.push_back(state_.Expand(name));
        if (IsProtectedDestination(state_.installDir, values))
            log_.SetGeneralFlag(logformat::general::kUninstallForce, false);
    }
    PlaceUninstaller();
    int64_t frequency = state_.config.Integer(keys::kUpdateFrequency);
    if (state_.config.Flag(keys::kAutoCheckUpdate) && frequency > 0)
        system_.StartProgram({InstallPath(package::kUpdaterEntry), "/S /AUTORUNON " + std::to_string(frequency),
                              WindowShow::Shown, false, true});
    ui_.PumpMessages();
    if (state_.config.Flag(keys::kBeep)) system_.Beep();
    return InstallOutcome::Completed;
}

}  // namespace

int ExitCodeOf(InstallOutcome outcome) {
    switch (outcome) {
        case InstallOutcome::Completed: return engine::exitcode::kSuccess;
        case InstallOutcome::RolledBack: return engine::exitcode::kRolledBack;
        case InstallOutcome::Failed:
        case InstallOutcome::Damaged: break;
    }
    return engine::exitcode::kCorrupted;
}

InstallOutcome RunInstall(engine::RunState& state, InstallUi& ui, InstallSystem& system, InstallActions& actions,
                          const WizardChoices& choices) {
    return Run(state, ui, system, actions, choices).Execute();
}

}  // namespace actions
