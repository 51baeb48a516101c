// Updater.exe: checks the author's update information file for a newer version of the installed
// product and fetches and starts its setup (start forms in UpdaterArguments.h).
// Exit codes: 0 nothing newer, or the new setup was started; 1 no settings beside the program or a
// wrong command line; 2 the update information could not be read; 3 a newer version was not
// installed (declined, or its setup could not be trusted and only its address was offered); 4 its
// setup could not be downloaded or started.
#include <windows.h>

#include <ctime>

#include "programs/common/ProgramIo_win.h"
#include "programs/downloader/Download.h"
#include "programs/downloader/DownloadRules.h"
#include "programs/downloader/DownloadWindow_win.h"
#include "programs/downloader/WinInetClient_win.h"
#include "programs/updater/UpdateCheck.h"
#include "programs/updater/UpdaterArguments.h"
#include "programs/updater/UpdaterSettings.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/DllSearch.h"
#include "shared/win/PrivateFolder.h"
#include "shared/win/Process.h"
#include "shared/win/Registry.h"

namespace {

using namespace updater;

constexpr int kDone = 0;
constexpr int kNoSettings = 1;
constexpr int kCheckFailed = 2;
constexpr int kNotInstalled = 3;
constexpr int kSetupFailed = 4;
constexpr int kTimeoutSeconds = 30;
constexpr int kLaunchTimeoutSeconds = 5;
// Where the time of the last automatic check is kept, per product (GUID, or name without one).
constexpr std::string_view kStateKey = "Software\\Kestrova\\Velmar Updater\\";

void Report(const std::string& message) { companion::ReportLine("Updater", message); }

int Box(const std::string& title, const std::string& message, UINT type) {
    return MessageBoxW(nullptr, text::Utf8ToWide(message).c_str(), text::Utf8ToWide(title).c_str(),
                       type | MB_SETFOREGROUND);
}

// Everything before the last backslash; a path without one is returned whole.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

struct Found {
    Settings settings;
    std::string path;  // the file they came from
};

// The files are tried in the order of SettingsFileNames. A missing, unloadable or unreadable file
// is passed over, and the first that yields Settings wins.
std::optional<Found> FindSettings(const std::string& folder) {
    for (const std::string& name : SettingsFileNames()) {
        std::string path = folder + "\\" + name;
        if (!fs::FileExists(path)) continue;
        std::optional<ini::IniDocument> doc = ini::IniDocument::Load(path);
        if (!doc) continue;
        if (std::optional<Settings> settings = ReadSettings(*doc)) return Found{*settings, path};
    }
    return std::nullopt;
}

// Downloads in this process, with the progress window unless quiet.
download::Outcome Fetch(const download::Arguments& args) {
    std::string error;
    std::unique_ptr<download::HttpClient> client = download::CreateWinInetClient(args.timeoutSeconds, error);
    // A failed Outcome carrying the client's error and no final address.
    if (!client) return {false, error, ""};
    download::QuietObserver quiet(Report);
    // In quiet mode the observer's messages go to Report, the same place as the program's other
    // messages.
    return args.quiet ? download::Download(args, *client, quiet) : download::DownloadWithWindow(args, *client);
}

// Downloads through Downloader.exe beside this program (CheckUseDownloader), in this process when
// it is not there.
bool FetchSetup(const download::Arguments& args, const std::string& folder, std::string& error) {
    std::string downloader = folder + "\\Downloader.exe";
    if (!fs::FileExists(downloader)) {
        download::Outcome outcome = Fetch(args);
        error = outcome.error;
        return outcome.ok;
    }
    std::string parameters = "/S \"" + args.address + "\" /D \"" + args.target + "\"";
    if (args.sha256) parameters += " /SHA256 " + hash::ToHex(*args.sha256);
    if (args.quiet) parameters += " /Q";
    sys::Launch launch;
    launch.file = downloader;
    launch.parameters = parameters;
    launch.folder = folder;
    launch.wait = true;
    std::optional<uint32_t> code = sys::StartProgram(launch);
    if (!code)
        error = "Cannot start " + downloader;
    else if (*code == 2)
        error = "Downloader.exe could not fetch " + args.address;
    // Success needs the downloader to have started, its exit code not to be 2, and the target to
    // exist afterwards.
    return code && *code != 2 && fs::FileExists(args.target);
}

// Keyed by GUID when there is one, so two products with the same name keep separate state.
std::string StateKey(const Settings& s) { return std::string(kStateKey) + (s.guid.empty() ? s.appName : s.guid); }

std::optional<int64_t> LastCheck(const Settings& s) {
    std::optional<reg::Key> key = reg::Key::Open(reg::Root::CurrentUser, StateKey(s));
    std::optional<std::string> value = key ? key->ReadString("LastCheck") : std::nullopt;
    // Only a plain string of digits counts. Anything else reads as no last check, which makes the
    // check due.
    if (!value || value->empty() || value->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(*value);
}

void RememberCheck(const Settings& s, int64_t now) {
    if (std::optional<reg::Key> key = reg::Key::Create(reg::Root::CurrentUser, StateKey(s)))
        key->WriteString("LastCheck", std::to_string(now));
}

// The version the user asked not to hear about again (smart notification).
std::string SkippedVersion(const Settings& s) {
    std::optional<reg::Key> key = reg::Key::Open(reg::Root::CurrentUser, StateKey(s));
    return key ? key->ReadString("SkippedVersion").value_or("") : "";
}

void SkipVersion(const Settings& s, const std::string& version) {
    if (std::optional<reg::Key> key = reg::Key::Create(reg::Root::CurrentUser, StateKey(s)))
        key->WriteString("SkippedVersion", version);
}

// "/AUTORUNON": the Run value that starts "/X" at logon, in the installation's scope, recorded in the
// uninstall log so that the uninstaller removes it with the product.
void RegisterLogonCheck(const Found& found, const std::string& self) {
    reg::Root root = found.settings.currentUser ? reg::Root::CurrentUser : reg::Root::LocalMachine;
    // Written in the 32-bit registry view, the same view the uninstall log record names below.
    std::optional<reg::Key> key = reg::Key::Create(root, kRunKey, reg::View::Bit32);
    std::string name = RunValueName(found.settings);
    if (!key || !key->WriteString(name, RunValueData(self))) {
        Report("Cannot write the Run value " + name);
        return;
    }
    // When the settings came from Updater.ini, the Run value is written but no log record is
    // added.
    if (text::EqualsNoCase(found.path.substr(found.path.find_last_of('\\') + 1), "Updater.ini")) return;
    std::optional<ini::IniDocument> log = ini::IniDocument::Load(found.path);
    if (!log) return;
    std::string record =
        logformat::FormatRegistryValue({logformat::RegistryView::Bits32, root, std::string(kRunKey), name});
    std::string_view section = logformat::SectionName(logformat::LogSection::RegistryValues);
    // Records sit under the numbered keys 0 to count-1. If an equal record is already there (case
    // ignored), nothing is added, so repeating /AUTORUNON adds no duplicate; a new record takes
    // the next number.
    size_t count = log->KeyCount(section);
    for (size_t i = 0; i < count; ++i)
        if (text::EqualsNoCase(log->ReadString(section, std::to_string(i)), record)) return;
    log->WriteString(section, std::to_string(count), record);
    if (!log->Save(found.path, true)) Report("Cannot record the Run value in " + found.path);
}

// setupStarted tells whether the new version's setup now runs.
int Check(const Found& found, const Arguments& args, const std::string& self, bool& setupStarted) {
    const Settings& s = found.settings;
    // Only /A, or no argument, counts as user-started. The /S, /X and /L checks show nothing
    // unless a newer version is found.
    bool userStarted = args.start == Start::Interactive;
    std::optional<sys::PrivateFolder> temp = sys::PrivateFolder::Create(sys::PrivateTempRoot(), "VIUPD");
    if (!temp) {
        Report("Cannot create a temporary folder.");
        return kCheckFailed;
    }

    download::Arguments infoArgs;
    infoArgs.address = s.updateUrl;
    infoArgs.target = temp->Path() + "\\update.txt";
    infoArgs.quiet = true;
    infoArgs.timeoutSeconds = kTimeoutSeconds;
    if (!args.launch.empty()) {
        // The user waits for the program: one short attempt.
        infoArgs.timeoutSeconds = kLaunchTimeoutSeconds;
        infoArgs.retries = 0;
    }
    std::string error;
    std::optional<UpdateInfo> info;
    // An update address that is not http or https is refused before anything is downloaded.
    if (!download::IsWebAddress(s.updateUrl)) {
        error = "The update address is not an http:// or https:// address: " + s.updateUrl;
    } else if (download::Outcome got = Fetch(infoArgs); !got.ok) {
        error = got.error;
    } else {
        info = ParseUpdateInfo(fs::ReadWholeFile(infoArgs.target).value_or(""), error);
    }
    // The downloaded information file is deleted before its result is judged, on every path.
    fs::RemoveFile(infoArgs.target);
    if (!info) {
        Report(error);
        if (userStarted) Box(s.Title(), s.Text(Txt::CheckFailed) + "\r\n\r\n" + error, MB_ICONWARNING);
        temp->Remove();
        return kCheckFailed;
    }
    if (!OffersNewerVersion(*info, s)) {
        if (userStarted) Box(s.Title(), s.Text(Txt::UpToDate), MB_ICONINFORMATION);
        temp->Remove();
        return kDone;
    }

    // SkippedVersion reads the per-user state key, so a version skipped by one user is still
    // offered to another.
    if (IsSkipped(s, *info, SkippedVersion(s), userStarted)) {
        temp->Remove();
        return kNotInstalled;
    }

    std::string address = SetupAddress(*info, s);
    std::string offer = s.Text(Txt::NewVersion) + "\r\n\r\n" + Fill(s.Text(Txt::InstalledVersion), s.appVersion) +
                        "\r\n" + Fill(s.Text(Txt::OfferedVersion), info->version) + "\r\n\r\n";
    if (!MayRunSetup(s, *info)) {
        // Fetched over plain http without a digest to check it: the user gets the address, the
        // browser and Windows take it from there.
        temp->Remove();
        if (Box(s.Title(), offer + "Open the download page?\r\n" + address, MB_YESNO | MB_ICONQUESTION) == IDYES &&
            download::IsWebAddress(address)) {
            sys::Launch open;
            open.file = address;
            open.verb = sys::Verb::Open;
            sys::StartProgram(open);
        }
        return kNotInstalled;
    }
    // A silent install asks nothing: no offer, no decline and no skip question.
    bool silent = s.autoSilent && !userStarted;
    if (!silent && Box(s.Title(), offer + s.Text(Txt::InstallNow), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        temp->Remove();
        AfterDecline after = AfterDeclining(s);
        // Skip remembers the version at once, while AskToSkip remembers it only after a second
        // Yes.
        if (after == AfterDecline::Skip ||
            (after == AfterDecline::AskToSkip &&
             Box(s.Title(), s.Text(Txt::SkipVersion) + "?", MB_YESNO | MB_ICONQUESTION) == IDYES))
            SkipVersion(s, info->version);
        return kNotInstalled;
    }

    download::Arguments setupArgs;
    setupArgs.address = address;
    setupArgs.target = temp->Path() + "\\" + SetupFileName(address);
    // The download checks the setup against this digest when one was given.
    setupArgs.sha256 = info->sha256;
    setupArgs.quiet = silent;
    setupArgs.timeoutSeconds = kTimeoutSeconds;
    bool fetched = false;
    if (s.useDownloader) {
        // Uses Downloader.exe beside this program when it exists, and downloads in this process
        // otherwise.
        fetched = FetchSetup(setupArgs, FolderOf(self), error);
    } else {
        download::Outcome got = Fetch(setupArgs);
        fetched = got.ok;
        error = got.error;
    }
    sys::Launch setup;
    setup.file = setupArgs.target;
    setup.parameters = SetupArguments(s, userStarted);
    setup.folder = temp->Path();
    // StartProgram runs only when the setup was fetched. A failure to start it replaces the
    // download's error with a message naming the setup.
    if (!fetched || !sys::StartProgram(setup)) {
        if (fetched) error = "Cannot start " + setupArgs.target;
        Report(error);
        if (!silent) Box(s.Title(), s.Text(Txt::DownloadFailed) + "\r\n\r\n" + error, MB_ICONWARNING);
        // The downloaded setup is deleted together with the temporary folder.
        temp->DeleteFiles();
        temp->Remove();
        return kSetupFailed;
    }
    temp->Release();  // the setup runs from there
    // Tells the caller not to start the /L program, since the setup now runs.
    setupStarted = true;
    return kDone;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    security::RestrictDllSearch();
    std::string error;
    std::optional<Arguments> args = ParseArguments(sys::CommandLineArguments(), error);
    if (!args) {
        Report(error);
        Box("Velmar Updater", error, MB_ICONERROR);
        // A wrong command line shares exit code 1 with missing settings.
        return kNoSettings;
    }
    std::string self = sys::ProgramPath();
    std::optional<Found> found = FindSettings(FolderOf(self));
    if (!found) {
        Report("No update settings beside " + self);
        if (args->start == Start::Interactive)
            Box("Velmar Updater", "No update settings were found beside " + self, MB_ICONWARNING);
        return kNoSettings;
    }
    // The Run value is registered before any check, whatever start form was given.
    if (args->autoRunFrequency) RegisterLogonCheck(*found, self);
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    if (args->start == Start::Logon) {
        if (!IsCheckDue(found->settings.frequency, LastCheck(found->settings), now)) return kDone;
        // The time is stored before the check runs, so a logon check that fails is not repeated
        // until the next interval.
        RememberCheck(found->settings, now);
    }
    bool setupStarted = false;
    int code = Check(*found, *args, self, setupStarted);
    // With /L the program is started after the check, whatever its outcome, unless a new setup was
    // started. It runs from its own folder.
    if (!args->launch.empty() && !setupStarted) {
        sys::Launch program;
        program.file = args->launch;
        program.folder = FolderOf(args->launch);
        if (!fs::FileExists(args->launch) || !sys::StartProgram(program)) Report("Cannot start " + args->launch);
    }
    return code;
}
