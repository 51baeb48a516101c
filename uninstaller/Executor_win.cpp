#include "uninstaller/Executor.h"

#include <shlobj.h>

#include "shared/fs/FileIo.h"
#include "shared/fs/PathRules.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/ProtectedRegistryKeys.h"
#include "shared/text/ListText.h"
#include "shared/text/Text.h"
#include "shared/win/PrivateFolder.h"
#include "shared/win/Process.h"
#include "shared/win/Registry.h"
#include "uninstaller/WinRemoval_win.h"

namespace uninstall {
namespace {

// The user's Downloads folder has no CSIDL; SHGetKnownFolderPath is looked up (Windows Vista on).
std::optional<std::string> DownloadsFolder() {
    static const GUID kDownloads = {0x374de290, 0x123f, 0x4565, {0x91, 0x64, 0x39, 0xc4, 0x92, 0x5e, 0x46, 0x7b}};
    using GetKnownFolderFn = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, PWSTR*);
    HMODULE shell = GetModuleHandleW(L"shell32.dll");
    auto get =
        shell
            ? reinterpret_cast<GetKnownFolderFn>(reinterpret_cast<void*>(GetProcAddress(shell, "SHGetKnownFolderPath")))
            : nullptr;
    PWSTR path = nullptr;
    if (!get || FAILED(get(kDownloads, 0, nullptr, &path))) return std::nullopt;
    std::string result = text::WideToUtf8(path);
    CoTaskMemFree(path);
    return result;
}

std::string SystemDir() {
    wchar_t buf[MAX_PATH];
    UINT n = GetSystemDirectoryW(buf, MAX_PATH);
    return n && n < MAX_PATH ? text::WideToUtf8(std::wstring(buf, n)) : std::string();
}

// The show modes of a command record ("MAXIMIZED", "MINIMIZED", "HIDE", anything else normal) and
// the yes-forms "YES" / "+" of its wait and administrator fields.
int ShowMode(const std::string& field) {
    std::string f = text::UpperCase(field);
    if (f == "MAXIMIZED") return SW_SHOWMAXIMIZED;
    if (f == "MINIMIZED") return SW_SHOWMINIMIZED;
    if (f == "HIDE") return SW_HIDE;
    return SW_SHOWNORMAL;
}
bool IsYes(const std::string& field) { return text::EqualsNoCase(field, "YES") || field == "+"; }

// Only a web address (opened by the browser) or a full path: a bare or relative program name would be
// searched for, in the current folder and beside this program first.
bool IsExplicitTarget(const std::string& target) {
    return paths::IsAbsolutePath(target) || text::StartsWithNoCase(target, "http://") ||
           text::StartsWithNoCase(target, "https://");
}

bool RunCommand(const Step& step, ExecutionContext& context) {
    std::string exitCode = std::to_string(context.lastExitCode);
    sys::Launch launch;
    launch.file = text::ReplaceAllNoCase(step.fields[0], "<ExitCode>", exitCode);
    if (!IsExplicitTarget(launch.file)) return false;
    launch.show = ShowMode(step.fields[2]);
    // A program file gets its parameters; anything else (a document, a folder, a web address) is
    // opened by the shell on its own.
    const DWORD attributes = GetFileAttributesW(text::Utf8ToWide(launch.file).c_str());
    const bool isFile = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (isFile) {
        launch.parameters = text::ReplaceAllNoCase(step.fields[1], "<ExitCode>", exitCode);
        launch.wait = IsYes(step.fields[3]);
        if (IsYes(step.fields[4])) launch.verb = sys::Verb::RunAs;
    }
    std::optional<uint32_t> code = sys::StartProgram(launch);
    // As in the engine, only a started program sets the exit code (0 when not waited for); opening a
    // document leaves it, and so does a program that could not be started.
    if (code && isFile) context.lastExitCode = static_cast<int>(*code);
    return code.has_value();
}

// A file given to a registration tool on its command line; paths cannot hold quotes on Windows, so
// a record with one is refused rather than let it change the command.
bool Unregister(const std::string& tool, const std::string& arguments, const std::string& file) {
    if (file.find('"') != std::string::npos || !paths::IsAbsolutePath(tool)) return false;
    sys::Launch launch;
    launch.file = tool;
    launch.folder = tool.substr(0, tool.find_last_of('\\'));  // the tool's own folder, never the current one
    launch.parameters = arguments + " \"" + file + "\"";
    launch.show = SW_HIDE;
    launch.wait = true;
    return sys::StartProgram(launch).has_value();
}

bool UnregisterTypeLibrary(const std::string& file) {
    ITypeLib* lib = nullptr;
    if (FAILED(LoadTypeLibEx(text::Utf8ToWide(file).c_str(), REGKIND_NONE, &lib))) return false;
    TLIBATTR* attr = nullptr;
    bool ok = false;
    if (SUCCEEDED(lib->GetLibAttr(&attr))) {
        ok =
            SUCCEEDED(UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind));
        lib->ReleaseTLibAttr(attr);
    }
    lib->Release();
    return ok;
}

// The registry view of a record; the default one follows the package.
reg::View ViewOf(logformat::RegistryView view, bool x64) {
    using logformat::RegistryView;
    return view == RegistryView::Bits64 || (view == RegistryView::Default && x64) ? reg::View::Bit64 : reg::View::Bit32;
}

// A key or value that is not there counts as removed.
bool DeleteRegistryValue(const logformat::RegistryRecord& record, reg::View view) {
    if (!reg::KeyExists(record.root, record.keyPath, view)) return true;
    std::optional<reg::Key> key = reg::Key::Open(record.root, record.keyPath, view, reg::Access::ReadWrite);
    return key && (!key->HasValue(record.valueName) || key->DeleteValue(record.valueName));
}

// The key with everything below it; with onlyWhenEmpty only a key that holds nothing.
bool DeleteRegistryKey(const logformat::RegistryRecord& record, reg::View view, bool onlyWhenEmpty) {
    if (logformat::IsProtectedRegistryKey(record.root, record.keyPath)) return false;
    if (onlyWhenEmpty) {
        std::optional<reg::Key> key = reg::Key::Open(record.root, record.keyPath, view);
        // Kept on purpose when it holds what others put there.
        if (key && (!key->SubKeyNames().empty() || !key->ValueNames().empty())) return true;
    }
    return reg::DeleteTree(record.root, record.keyPath, view);
}

// The screen saver setting goes only when it still names the file this install set.
bool RemoveScreenSaver(const std::string& file) {
    std::optional<reg::Key> key =
        reg::Key::Open(reg::Root::CurrentUser, "Control Panel\\Desktop", reg::View::Default, reg::Access::ReadWrite);
    if (!key) return true;
    std::optional<std::string> current = key->ReadString("SCRNSAVE.EXE");
    if (!current) return true;
    wchar_t longName[MAX_PATH * 2] = {};
    if (GetLongPathNameW(text::Utf8ToWide(*current).c_str(), longName, MAX_PATH * 2))
        *current = text::WideToUtf8(longName);
    return !paths::SamePath(*current, file) || key->DeleteValue("SCRNSAVE.EXE");
}

bool RestoreEnvironment(const Step& step, ExecutionContext& context) {
    using logformat::EnvironmentChange;
    using logformat::EnvironmentLevel;
    const logformat::EnvironmentRecord& change = step.environment;
    bool user =
        change.level == EnvironmentLevel::User || (change.level == EnvironmentLevel::Default && context.currentUser);
    std::optional<reg::Key> key =
        reg::Key::Open(user ? reg::Root::CurrentUser : reg::Root::LocalMachine,
                       user ? "Environment" : "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                       ViewOf(logformat::RegistryView::Default, context.x64), reg::Access::ReadWrite);
    if (!key) return false;
    context.environmentChanged = true;
    std::optional<reg::Type> type = key->TypeOf(change.name);
    // A variable keeps its type; one that is gone comes back expandable when it is "PATH" or refers
    // to other variables, so "%SystemRoot%" in a restored value works again.
    const bool expand = type ? *type == reg::Type::ExpandString
                             : text::EqualsNoCase(change.name, "PATH") || change.text.find('%') != std::string::npos;
    auto write = [&](const std::string& value) {
        return expand ? key->WriteExpandString(change.name, value) : key->WriteString(change.name, value);
    };
    if (change.change == EnvironmentChange::Restore) return write(change.text);
    if (!type) return true;
    if (change.change == EnvironmentChange::Unlist)
        return write(text::ListWithoutEntry(key->ReadString(change.name).value_or(""), change.text));
    return key->DeleteValue(change.name);
}

// INI files keep the encoding they were read in. A section that the removal leaves empty goes too:
// the installation either added it or left nothing else there.
bool RemoveIniValue(const Step& step) {
    auto doc = ini::IniDocument::Load(step.path);
    if (!doc) return true;
    if (!doc->HasKey(step.fields[0], step.fields[1])) return true;
    doc->EraseKey(step.fields[0], step.fields[1]);
    if (doc->KeyCount(step.fields[0]) == 0) doc->EraseSection(step.fields[0]);
    return doc->Save(step.path, true);
}

std::string Describe(const Step& step) {
    if (!step.path.empty()) return step.path;
    if (step.action == Action::DeleteRegistryKey || step.action == Action::DeleteRegistryValue ||
        step.action == Action::GiveBackExtension) {
        std::string key = std::string(reg::LongRootName(step.registry.root)) + "\\" + step.registry.keyPath;
        return step.action == Action::DeleteRegistryValue ? key + " " + step.registry.valueName : key;
    }
    return step.fields.empty() ? std::string() : step.fields[0];
}

bool Dispatch(const Step& step, ExecutionContext& context) {
    switch (step.action) {
        case Action::RunCommand: return RunCommand(step, context);
        case Action::CloseProgram: win::CloseProgramsNamed(step.path, 5000); return true;
        case Action::UnregisterActiveX: return Unregister(SystemDir() + "\\regsvr32.exe", "/s /u", step.path);
        case Action::UnregisterAssembly: return Unregister(context.regAsmExe, "/unregister /silent", step.path);
        case Action::UnregisterTypeLibrary: return UnregisterTypeLibrary(step.path);
        case Action::RemoveFont:
            context.fontsChanged = true;
            RemoveFontResourceW(text::Utf8ToWide(step.path).c_str());
            return true;
        case Action::RemoveScreenSaver: return RemoveScreenSaver(step.path);
        case Action::RestoreWallpaper: {
            std::wstring w = text::Utf8ToWide(step.path);
            return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, w.data(), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) != 0;
        }
        case Action::RestoreEnvironment: return RestoreEnvironment(step, context);
        case Action::RemoveIniValue: return RemoveIniValue(step);
        case Action::DeleteRegistryValue:
            return DeleteRegistryValue(step.registry, ViewOf(step.registry.view, context.x64));
        case Action::GiveBackExtension:
            return win::GiveBackExtension(step.registry.root, step.registry.keyPath,
                                          ViewOf(step.registry.view, context.x64));
        case Action::DeleteRegistryKey:
            return DeleteRegistryKey(step.registry, ViewOf(step.registry.view, context.x64), step.onlyWhenEmpty);
        case Action::RemoveFile: return win::DeleteOneFile(step.path, context.restartNeeded);
        case Action::RemoveEmptyFolder: return win::RemoveEmptyFolder(step.path);
        case Action::RemoveFolderTree: return win::RemoveFolderTree(step.path, {});
    }
    return false;
}

}  // namespace

bool CarryOut(const Step& step, ExecutionContext& context) {
    bool ok = Dispatch(step, context);
    // A command that cannot be started is not something left on the machine.
    if (!ok && step.action != Action::RunCommand) context.leftovers.push_back(Describe(step));
    return ok;
}

void FinishExecution(ExecutionContext& context) {
    DWORD_PTR result;
    if (context.environmentChanged)
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"),
                            SMTO_ABORTIFHUNG, 5000, &result);
    if (context.fontsChanged) PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

paths::ProtectedFolders SystemFolders() {
    static const int kFolders[] = {
        CSIDL_PROGRAM_FILES,    CSIDL_PROGRAM_FILES_COMMON,
        CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMONX86,
        CSIDL_WINDOWS,          CSIDL_SYSTEM,
        CSIDL_SYSTEMX86,        CSIDL_FONTS,
        CSIDL_PERSONAL,         CSIDL_APPDATA,
        CSIDL_LOCAL_APPDATA,    CSIDL_PROFILE,
        CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY,
        CSIDL_STARTMENU,        CSIDL_PROGRAMS,
        CSIDL_STARTUP,          CSIDL_COMMON_STARTMENU,
        CSIDL_COMMON_PROGRAMS,  CSIDL_COMMON_STARTUP,
        CSIDL_COMMON_APPDATA,   CSIDL_COMMON_DOCUMENTS,
        CSIDL_COMMON_TEMPLATES, CSIDL_MYPICTURES,
        CSIDL_MYMUSIC,          CSIDL_COMMON_PICTURES,
        CSIDL_COMMON_MUSIC,     CSIDL_TEMPLATES,
        CSIDL_MYVIDEO,          CSIDL_COMMON_VIDEO,
        CSIDL_FAVORITES,        CSIDL_COMMON_FAVORITES,
    };
    std::vector<std::string> out;
    wchar_t buf[MAX_PATH];
    for (int id : kFolders)
        if (SUCCEEDED(SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, buf)))
            out.push_back(text::WideToUtf8(buf));
    DWORD n = GetTempPathW(MAX_PATH, buf);
    if (n && n < MAX_PATH) out.push_back(text::WideToUtf8(std::wstring(buf, n)));
    // The 64-bit program folders seen from a 32-bit process, the profiles' parent and all users.
    for (const wchar_t* name :
         {L"ProgramW6432", L"CommonProgramW6432", L"ALLUSERSPROFILE", L"SystemDrive", L"PUBLIC"}) {
        n = GetEnvironmentVariableW(name, buf, MAX_PATH);
        if (n && n < MAX_PATH) out.push_back(text::WideToUtf8(std::wstring(buf, n)));
    }
    out.push_back(sys::PrivateTempRoot());
    paths::ProtectedFolders result;
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, buf))) {
        std::string profile = paths::NormalizePath(text::WideToUtf8(buf));
        out.push_back(DownloadsFolder().value_or(profile + "\\Downloads"));
        // Every user's profile lies directly in the profiles' parent: all of them are protected.
        size_t slash = profile.find_last_of('\\');
        if (slash != std::string::npos && slash > 2) {
            out.push_back(profile.substr(0, slash));
            result.parentsOfProtected.push_back(fs::LongPathName(profile.substr(0, slash)));
        }
    }
    // Compared in their long form, as the plan's paths are.
    for (const std::string& folder : out)
        if (!folder.empty()) result.folders.push_back(fs::LongPathName(folder));
    return result;
}

}  // namespace uninstall
