/*
 * Computes the current value of each built-in variable and supplies the engine's expansion context
 * for ExpandText. ResolveBuiltInVariable builds a short-lived Resolver over the run state, the
 * variable state and the system queries. The Resolver switches on the table position, and one
 * trailing backslash is stripped from whatever comes back. Values come from known folders,
 * registry texts in the package's view, the run state, the loaded language document and the
 * configuration. Only RegAsmExe writes back, keeping its path in the variable state. RunExpansion
 * forwards each of the context's questions to the same three sources.
 */
#include "engine/actions/BuiltInVariables.h"

#include "shared/package/SetupKeys.h"
#include "shared/text/Decimal.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

constexpr std::string_view kCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr std::string_view kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::string_view kNetFramework4 = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full";

using Value = std::optional<std::string>;

// Removes at most one backslash. "C:\" becomes "C:", and a path ending in two backslashes keeps
// one.
std::string WithoutTrailingBackslash(std::string s) {
    if (!s.empty() && s.back() == '\\') s.pop_back();
    return s;
}

std::string Flag(bool on) { return on ? "1" : "0"; }

// A selectedLanguage index inside the list picks from it. A negative or too-large index falls back
// to the name of the loaded language.
std::string SelectedLanguageName(const engine::RunState& state) {
    if (state.selectedLanguage >= 0 && static_cast<size_t>(state.selectedLanguage) < state.languages.size())
        return state.languages[static_cast<size_t>(state.selectedLanguage)];
    return state.language.Name();
}

// Built anew for each lookup and holding only references, so it must not outlive the VariableRun
// it was given.
class Resolver {
public:
    explicit Resolver(const VariableRun& run) : run_(run), state_(run.state), system_(run.system) {}

    Value Resolve(BuiltIn which);

private:
    // A registry text in the package's view; a missing value (or one that is not text) gives "".
    std::string Registry(RegistryRoot root, std::string_view key, std::string_view name) {
        auto value = system_.ReadRegistry(root, key, name, PackageView64(state_));
        if (!value || value->type != RegistryValue::Type::String) return {};
        return value->text;
    }
    // The fallback name is read only when the first value is missing or is not text. For example,
    // where "ProgramW6432Dir" is absent, <PROGRAMFILES64> gets the value of "ProgramFilesDir".
    std::string RegistryOr(RegistryRoot root, std::string_view key, std::string_view name,
                           std::string_view fallbackName) {
        auto value = system_.ReadRegistry(root, key, name, PackageView64(state_));
        if (value && value->type == RegistryValue::Type::String) return value->text;
        return Registry(root, key, fallbackName);
    }
    Value Folder(KnownFolder folder) { return system_.Folder(folder); }
    // Product texts can hold several languages. The selected language's name picks one, and the
    // kNoSubLanguage option is passed on to the selection.
    std::string ProductText(const setupkeys::TextKey& key) {
        return text::SelectLanguageText(state_.config.Text(key), SelectedLanguageName(state_),
                                        state_.Option(engine::options::kNoSubLanguage));
    }
    Value UserFolder(KnownFolder own, KnownFolder common);
    // The profile is taken as the folder part of the desktop path once its trailing backslash is
    // removed. A missing desktop folder makes the profile, and every variable built on it, fail.
    Value UserProfile() {
        Value desktop = Folder(KnownFolder::Desktop);
        if (!desktop) return std::nullopt;
        return PathFolderPart(WithoutTrailingBackslash(*desktop));
    }
    Value ProgramGroup();
    std::string InstallDrive();
    std::string FormatDate();
    std::string RegAsmExe();
    // Empty until a language document is loaded; after that, the key's text from the document's
    // "Info" section.
    std::string LanguageInfo(std::string_view key) {
        if (!state_.language.IsLoaded()) return {};
        return state_.language.Document().ReadString("Info", key);
    }

    const VariableRun& run_;
    engine::RunState& state_;
    SystemQueries& system_;
};

// "<MYDOCUMENTS>" and "<APPDATA>": the all-users folder when "-cudir" applies to a chosen all-users
// scope; otherwise the current user's folder, translated to the starting user's profile when an
// elevated copy runs for another account (unless "-defdir").
Value Resolver::UserFolder(KnownFolder own, KnownFolder common) {
    // Only an install level above 1 counts as a chosen scope. At lower levels the common folder is
    // never returned here, whatever the options.
    const bool scopeChosen = state_.config.Integer(setupkeys::kInstallLevel) > 1;
    if (scopeChosen && !state_.currentUserScope && state_.Option(engine::options::kCurrentUserDir))
        return Folder(common);
    Value folder = Folder(own);
    // No translation happens without the user's own folder, without a starting user, or under
    // "-defdir".
    if (!folder || state_.startingUser.empty() || state_.Option(engine::options::kDefaultDir)) return folder;
    Value profile = UserProfile();
    if (!profile) return folder;
    std::string profileName = PathNamePart(*profile);
    if (profileName.empty()) return folder;
    // Only the first case-insensitive match of the profile name is replaced. For example, folder
    // C:\Users\Admin\Documents, profile name Admin and starting user U give C:\Users\U\Documents.
    size_t at = text::FindNoCase(*folder, profileName);
    if (at == std::string::npos) return folder;
    return folder->substr(0, at) + state_.startingUser + folder->substr(at + profileName.size());
}

Value Resolver::ProgramGroup() {
    const std::string& field = run_.vars.programGroup;
    // A field that already holds a drive path (":\") is used as written. Otherwise it is placed
    // under the current user's or the all-users Programs menu, following the scope.
    if (field.find(":\\") != std::string::npos) return field;
    Value menu = Folder(state_.currentUserScope ? KnownFolder::Programs : KnownFolder::CommonPrograms);
    if (!menu) return std::nullopt;
    return WithoutTrailingBackslash(*menu) + "\\" + field;
}

std::string Resolver::InstallDrive() {
    const std::string& field = state_.installDir;
    // An empty install directory gives "C:", and a directory without a backslash gives empty text.
    // Otherwise the part before the first backslash is used: "D:\Apps\X" gives "D:".
    if (field.empty()) return "C:";
    size_t slash = field.find('\\');
    return slash == std::string::npos ? std::string() : field.substr(0, slash);
}

std::string Resolver::FormatDate() {
    Date today = system_.Today();
    // Negative parts become 0, and larger ones keep only their low digits. For example, a year of
    // 12345 gives "2345", and month 3 with day 7 gives "03" and "07".
    auto part = [](int value, int modulus, size_t digits) {
        return text::ZeroPadded(static_cast<uint64_t>(value < 0 ? 0 : value % modulus), digits);
    };
    return part(today.year, 10000, 4) + part(today.month, 100, 2) + part(today.day, 100, 2);
}

// The .NET assembly registration tool: the .NET 4 folder from the registry first (its 64-bit
// framework folder for a 64-bit package when present), then the last of the known framework folders
// that holds it. A found path is remembered for the run.
std::string Resolver::RegAsmExe() {
    // Only a non-empty path is reused. An empty memo, including one stored after a failed search,
    // makes the next call search again.
    std::string& memo = run_.vars.regAsmExe;
    if (!memo.empty()) return memo;

    std::string installPath = Registry(RegistryRoot::LocalMachine, kNetFramework4, "InstallPath");
    if (!installPath.empty()) {
        // Makes sure a separator comes before the file name, whatever form the registry gives
        // InstallPath in.
        if (installPath.back() != '\\') installPath += '\\';
        std::string candidate = installPath + "RegAsm.exe";
        if (state_.package64) {
            size_t at = text::FindNoCase(candidate, ".NET\\Framework");
            if (at != std::string::npos) {
                // 14 is the length of ".NET\Framework", so everything after it is kept.
                // ...\Microsoft.NET\Framework\v4.0.30319\RegAsm.exe becomes
                // ...\Microsoft.NET\Framework64\v4.0.30319\RegAsm.exe.
                std::string framework64 = candidate.substr(0, at) + ".NET\\Framework64" + candidate.substr(at + 14);
                // The 64-bit path replaces the candidate only when that file exists. Otherwise the
                // 32-bit candidate is still checked below.
                if (system_.FileExists(framework64)) candidate = framework64;
            }
        }
        // When even this candidate is missing, the search falls through to the fixed framework
        // folders.
        if (system_.FileExists(candidate)) return memo = candidate;
    }

    // A missing Windows folder ends the search with empty text and leaves the memo empty.
    Value windows = Folder(KnownFolder::Windows);
    if (!windows) return {};
    std::vector<std::string_view> tails = {"\\Microsoft.NET\\Framework\\v2.0.50727\\RegAsm.exe",
                                           "\\Microsoft.NET\\Framework\\v4.0.30319\\RegAsm.exe"};
    if (state_.package64) {
        tails.push_back("\\Microsoft.NET\\Framework64\\v2.0.50727\\RegAsm.exe");
        tails.push_back("\\Microsoft.NET\\Framework64\\v4.0.30319\\RegAsm.exe");
    }
    // A later existing entry overwrites an earlier one. A 64-bit package therefore prefers
    // Framework64 v4.0.30319, then Framework64 v2.0.50727, then Framework v4.0.30319, then
    // Framework v2.0.50727.
    std::string found;
    for (std::string_view tail : tails) {
        std::string candidate = WithoutTrailingBackslash(*windows) + std::string(tail);
        if (system_.FileExists(candidate)) found = candidate;
    }
    return memo = found;
}

Value Resolver::Resolve(BuiltIn which) {
    using K = KnownFolder;
    using R = RegistryRoot;
    const engine::SystemInfo& sys = state_.system;
    // Several positions share one source: CommonMyDocuments and CommonDocuments read the same
    // value, and CustomCheckBox and CheckBox report the same box.
    switch (which) {
        // Read through Registry, so a missing or non-text value gives empty text here, not a
        // failed resolve.
        case BuiltIn::ProgramFiles: return Registry(R::LocalMachine, kCurrentVersion, "ProgramFilesDir");
        case BuiltIn::CommonFiles: return Registry(R::LocalMachine, kCurrentVersion, "CommonFilesDir");
        case BuiltIn::WindowsDir: return Folder(K::Windows);
        case BuiltIn::SystemDir: return Folder(K::System);
        case BuiltIn::TempDir: return Folder(K::Temp);
        case BuiltIn::FontsDir: return Folder(K::Fonts);
        case BuiltIn::MyDocuments: return UserFolder(K::Documents, K::CommonDocuments);
        case BuiltIn::SystemDrive: {
            Value windows = Folder(K::Windows);
            if (!windows) return std::nullopt;
            // The first two characters of the Windows folder, for example "C:" from C:\Windows.
            return windows->substr(0, 2);
        }
        // The folder of the running setup program, taken from its own path.
        case BuiltIn::CurrentDir: return PathFolderPart(state_.programPath);
        case BuiltIn::InstallDir: return state_.installDir;
        case BuiltIn::SendTo: return Folder(K::SendTo);
        case BuiltIn::Favorites: return Folder(K::Favorites);
        case BuiltIn::CommonFavorites: return Folder(K::CommonFavorites);
        case BuiltIn::Templates: return Folder(K::Templates);
        case BuiltIn::AppData: return UserFolder(K::AppData, K::CommonAppData);
        case BuiltIn::LocalSettings:
            return RegistryOr(R::CurrentUser, kShellFolders, "Local Settings", "Local AppData");
        case BuiltIn::UserProfile: return UserProfile();
        case BuiltIn::Desktop: return Folder(K::Desktop);
        case BuiltIn::StartMenu: return Folder(K::StartMenu);
        case BuiltIn::ProgramsMenu: return Folder(K::Programs);
        case BuiltIn::Startup: return Folder(K::Startup);
        case BuiltIn::CommonDesktop: return Folder(K::CommonDesktop);
        case BuiltIn::CommonStartMenu: return Folder(K::CommonStartMenu);
        case BuiltIn::CommonProgramsMenu: return Folder(K::CommonPrograms);
        case BuiltIn::CommonStartup: return Folder(K::CommonStartup);
        case BuiltIn::ProgramGroup: return ProgramGroup();
        // Follows the same scope and starting-user rules as <APPDATA>, with the Quick Launch path
        // appended.
        case BuiltIn::QuickLaunch: {
            Value appData = UserFolder(K::AppData, K::CommonAppData);
            if (!appData) return std::nullopt;
            return WithoutTrailingBackslash(*appData) + "\\Microsoft\\Internet Explorer\\Quick Launch";
        }
        case BuiltIn::AppName: return ProductText(setupkeys::kAppName);
        case BuiltIn::AppVersion: return ProductText(setupkeys::kAppVersion);
        case BuiltIn::CompanyName: return ProductText(setupkeys::kCompanyName);
        case BuiltIn::WebSite: return ProductText(setupkeys::kWebSite);
        case BuiltIn::SupportLink: return ProductText(setupkeys::kSupportLink);
        case BuiltIn::UserName: return state_.userName;
        case BuiltIn::UserCompany: return state_.userCompany;
        case BuiltIn::Date: return system_.ShortDate();
        case BuiltIn::LocalAppData: return Folder(K::LocalAppData);
        case BuiltIn::CommonAppData: return Folder(K::CommonAppData);
        case BuiltIn::CommonMyDocuments:
        case BuiltIn::CommonDocuments: return Registry(R::LocalMachine, kShellFolders, "Common Documents");
        case BuiltIn::CommonTemplates: return Registry(R::LocalMachine, kShellFolders, "Common Templates");
        case BuiltIn::AllUserProfile: {
            Value desktop = Folder(K::CommonDesktop);
            if (!desktop) return std::nullopt;
            return PathFolderPart(WithoutTrailingBackslash(*desktop));
        }
        case BuiltIn::CustomUserInfo: return run_.vars.customUserInfo;
        case BuiltIn::Language: return SelectedLanguageName(state_);
        case BuiltIn::Lng: return LanguageInfo("lng");
        case BuiltIn::LngId: return LanguageInfo("id");
        case BuiltIn::SetupTempDir: return state_.tempDir;
        case BuiltIn::SystemLngId: return std::to_string(system_.SystemLanguageId());
        case BuiltIn::BuildDate: return state_.config.Text(setupkeys::kBuildDate);
        case BuiltIn::SetupExe: return state_.programPath;
        case BuiltIn::ProgramFiles64:
            return RegistryOr(R::LocalMachine, kCurrentVersion, "ProgramW6432Dir", "ProgramFilesDir");
        case BuiltIn::InstallDrive: return InstallDrive();
        // Resolves to the same known folder as <SYSTEMDIR>.
        case BuiltIn::SystemDir64: return Folder(K::System);
        case BuiltIn::ProgramFiles86:
            return RegistryOr(R::LocalMachine, kCurrentVersion, "ProgramFilesDir (x86)", "ProgramFilesDir");
        case BuiltIn::UserProfileName: {
            Value profile = UserProfile();
            if (!profile) return std::nullopt;
            return PathNamePart(*profile);
        }
        case BuiltIn::Guid: return state_.config.Text(setupkeys::kGuid);
        case BuiltIn::MyPictures: return Registry(R::CurrentUser, kShellFolders, "My Pictures");
        case BuiltIn::MyMusic: return Registry(R::CurrentUser, kShellFolders, "My Music");
        case BuiltIn::CommonPictures: return Registry(R::LocalMachine, kShellFolders, "CommonPictures");
        case BuiltIn::CommonMusic: return Registry(R::LocalMachine, kShellFolders, "CommonMusic");
        case BuiltIn::FormatDate: return FormatDate();
        case BuiltIn::SetupFile: return PathNamePart(state_.programPath);
        case BuiltIn::MainExecutable: return state_.mainExecutable;
        case BuiltIn::Windows: return sys.windowsName;
        case BuiltIn::WindowsVersion: return sys.windowsVersion;
        case BuiltIn::AppNameVersion: return state_.productText;
        case BuiltIn::RegAsmExe: return RegAsmExe();
        // A failed GUID request gives empty text rather than nullopt, so this variable still
        // expands.
        case BuiltIn::NewGuid: return system_.NewGuid().value_or(std::string());
        case BuiltIn::ExtraVar: return state_.extraValue;
        case BuiltIn::CustomCheckBox:
        case BuiltIn::CheckBox: return Flag(state_.controls.customBox.ticked);
        case BuiltIn::Win64Bit: return Flag(sys.windows64);
        case BuiltIn::ComboBox: {
            const engine::CustomListControl& list = state_.controls.customList;
            int index = list.selected;
            // A selection outside the list gives empty text, not a failure.
            if (index < 0 || static_cast<size_t>(index) >= list.items.size()) return std::string();
            return list.items[static_cast<size_t>(index)];
        }
        case BuiltIn::ComboBoxIndex: {
            const engine::CustomListControl& list = state_.controls.customList;
            bool valid = list.selected >= 0 && static_cast<size_t>(list.selected) < list.items.size();
            // Gives -1 when the selection is not a valid index; for example, selected 3 with three
            // items gives "-1".
            return std::to_string(valid ? list.selected : -1);
        }
        case BuiltIn::Admin: return Flag(sys.administrator);
        case BuiltIn::AllUsers: return Flag(!state_.currentUserScope);
        case BuiltIn::WinVerMaj: return std::to_string(sys.major);
        case BuiltIn::WinVerMin: return std::to_string(sys.minor);
        case BuiltIn::WinVerBuild: return std::to_string(sys.build);
        case BuiltIn::WinVerServer: return Flag(sys.server);
        case BuiltIn::Upgrade: return Flag(state_.overwriteMode);
        // Count names no variable; it and any value outside the enum end in nullopt below.
        case BuiltIn::Count: break;
    }
    return std::nullopt;
}

}  // namespace

bool PackageView64(const engine::RunState& state) { return state.package64; }

std::optional<std::string> ResolveBuiltInVariable(size_t index, const VariableRun& run) {
    // An index past the table fails before any Resolver is built.
    if (index >= kBuiltInNames.size()) return std::nullopt;
    Value value = Resolver(run).Resolve(static_cast<BuiltIn>(index));
    if (!value) return std::nullopt;
    // Applied to every successful value, so a drive root reported as "C:\" reaches expansion as
    // "C:".
    return WithoutTrailingBackslash(std::move(*value));
}

bool RunExpansion::ComponentsEnabled() const { return run_.state.config.Flag(setupkeys::kCustomComponents); }

// Component numbers start at 1, so number 1 reads entries[0]. A number of 0 or one beyond the list
// gives nullopt.
std::optional<bool> RunExpansion::ComponentTicked(int number) const {
    const std::vector<engine::ComponentEntry>& entries = run_.state.controls.components.entries;
    if (number < 1 || static_cast<size_t>(number) > entries.size()) return std::nullopt;
    return entries[static_cast<size_t>(number) - 1].ticked;
}

std::string RunExpansion::LastExitCode() const { return run_.state.lastExitCode; }

const std::vector<std::string>& RunExpansion::AuthorVariables() const { return run_.vars.list; }

std::optional<std::string> RunExpansion::BuiltInValue(size_t index) { return ResolveBuiltInVariable(index, run_); }

std::string RunExpansion::EnvironmentVariable(const std::string& name) const { return run_.system.Environment(name); }

// A RunExpansion is built for this one call only. The RegAsm path kept in run.vars still carries
// over from one call to the next.
std::string ExpandText(std::string_view text, const VariableRun& run) {
    RunExpansion context(run);
    return ExpandText(text, context);
}

}  // namespace actions
