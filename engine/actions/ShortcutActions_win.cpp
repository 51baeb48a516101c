/*
 * Creates the .lnk files for [Shortcuts] on Windows. CreateShortcuts opens a COM apartment for the
 * whole loop, and a ShortcutMaker copies the run state into ShortcutSettings once. Each record
 * then goes through the task-box filter, becomes a ShortcutLink, gets its missing folders created
 * and logged, and is saved through IShellLinkW and IPersistFile. The saved file is logged for
 * uninstall, and the record is marked to run as administrator when it asks for that. A failure is
 * logged, shown unless the run is silent, and marks the install as finished with errors, but the
 * loop goes on; only a RollBack from the registry step stops it.
 */
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "engine/actions/InstallRunRules.h"
#include "engine/actions/RegistryActions.h"
#include "engine/actions/ShortcutActions.h"
#include "engine/core/RunState.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

namespace keys = setupkeys;

// Owns one COM interface pointer.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    // The pointer is released exactly once here. Copying is deleted so that two owners can never
    // release the same interface.
    ~ComPtr() {
        if (p_) p_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return p_; }
    // Receive hands out the pointer's slot as the out-parameter for CoCreateInstance and
    // QueryInterface.
    T** Receive() { return &p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// COM for the shell's link object, on this (the engine's) thread for as long as it lives.
class ComApartment {
public:
    // SUCCEEDED also accepts S_FALSE, returned when the thread is already initialised, and that
    // result still needs its matching CoUninitialize. A failed initialisation is never
    // uninitialised.
    ComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (ok_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool ok_;
};

std::wstring W(const std::string& s) { return text::Utf8ToWide(s); }

// A path with no backslash gives an empty folder. "C:\App\a.exe" gives "C:\App".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Writes the .lnk file, replacing an existing one.
bool SaveShellLink(const ShortcutLink& link, const std::string& workingFolder) {
    ComPtr<IShellLinkW> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(shellLink.Receive()))))
        return false;
    // The results of setting the arguments, description, working folder, icon and show command are
    // not checked. Only creating the object, setting the path, getting IPersistFile and saving
    // decide the result.
    shellLink->SetArguments(W(link.parameters).c_str());
    shellLink->SetDescription(W(link.description).c_str());
    if (FAILED(shellLink->SetPath(W(link.target).c_str()))) return false;
    if (!workingFolder.empty()) shellLink->SetWorkingDirectory(W(workingFolder).c_str());
    // The icon location is set only when an icon file is given, so otherwise the shell shows the
    // target's own icon.
    if (!link.iconFile.empty()) shellLink->SetIconLocation(W(link.iconFile).c_str(), link.iconIndex);
    shellLink->SetShowCmd(link.showCommand);
    ComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Receive())))) return false;
    return SUCCEEDED(file->Save(W(link.path).c_str(), TRUE));
}

class ShortcutMaker {
public:
    // The settings are read once per CreateShortcuts call; side-by-side means "IfInstalled" equals
    // 3.
    explicit ShortcutMaker(InstallContext& context) : c_(context), state_(context.state) {
        settings_.currentUserScope = state_.currentUserScope;
        settings_.administrator = state_.system.administrator;
        settings_.sideBySide = state_.config.Integer(keys::kIfInstalled) == 3;
        settings_.productText = state_.productText;
        settings_.updateOnLaunch = state_.config.Flag(keys::kCheckUpdateOnLaunch);
        settings_.mainExecutable = state_.mainExecutable;
        settings_.installDir = state_.installDir;
    }

    ActionResult Make(const std::vector<std::string>& fields) {
        // The filter sees the raw joined fields, before expansion and scope changes, so a location
        // placeholder in any field counts.
        if (!TaskBoxesAllow(text::JoinRecord(fields), c_.startMenuShortcuts, c_.desktopShortcuts))
            return ActionResult::Continue;
        ShortcutLink link = LinkFromRecord(fields, settings_, [this](std::string_view t) { return state_.Expand(t); });
        // A path that expands to nothing is skipped silently, with no error and no log entry.
        if (link.path.empty()) return ActionResult::Continue;
        if (!state_.config.Flag(keys::kHideFileNames)) c_.ui.SetFile(FileLabelText(link.path));
        // CreateFolders has already reported a failure, so the record is only skipped here.
        if (!CreateFolders(link.path)) return ActionResult::Continue;

        std::string workingFolder = link.workingFolder;
        // Without a working folder in the record, the existing target's folder is used; when the
        // target does not exist, no working directory is set.
        if (workingFolder.empty() && c_.system.FileExists(link.target)) workingFolder = FolderOf(link.target);
        if (!SaveShellLink(link, workingFolder)) {
            Fail("Error creating file: " + link.path, engine::msg::kShortcutError, link.path);
            return ActionResult::Continue;
        }
        // In overwrite mode, a path already in the Files section is not appended a second time.
        // Without an uninstaller, nothing is logged.
        if (state_.createUninstaller &&
            !(state_.overwriteMode && c_.log.Contains(logformat::LogSection::Files, link.path)))
            c_.log.Append(logformat::LogSection::Files, link.path);

        ActionResult result = ActionResult::Continue;
        // The run-as-administrator step is the only one whose result can be RollBack.
        if (link.runAsAdministrator) result = MarkRunAsAdministrator(link);
        // Pumping messages between records keeps the window responsive during a long list.
        c_.ui.PumpMessages();
        return result;
    }

private:
    bool CreateFolders(const std::string& linkPath) {
        // Folders that already exist are skipped. Each created folder is logged under Folders so
        // uninstall can remove it, and the first failure stops the loop.
        for (const std::string& folder : FolderPrefixes(linkPath)) {
            if (c_.system.DirectoryExists(folder)) continue;
            if (!c_.system.CreateFolder(folder)) {
                Fail("Error creating directory: " + folder, engine::msg::kFolderNotCreated, folder);
                return false;
            }
            if (state_.createUninstaller) c_.log.Append(logformat::LogSection::Folders, folder);
        }
        return true;
    }

    // The flag in the link itself, or, with "-shortcutadminreg" or when the link cannot be changed,
    // the compatibility value for its target.
    ActionResult MarkRunAsAdministrator(const ShortcutLink& link) {
        // Without the option, the saved file is read, patched and written back. If any of those
        // steps fails and the target does not exist, nothing more is done. With the option set,
        // the registry record is always applied.
        if (!state_.Option(engine::options::kShortcutAdminRegistry)) {
            std::optional<std::string> bytes = c_.system.ReadWholeFile(link.path);
            if (bytes && SetRunAsAdministratorFlag(*bytes) && c_.system.WriteWholeFile(link.path, *bytes))
                return ActionResult::Continue;
            if (!c_.system.FileExists(link.target)) return ActionResult::Continue;
        }
        // The registry action's result is returned, so a RollBack from it reaches CreateShortcuts
        // and ends the loop.
        return ApplyRegistryRecord(c_, RunAsAdministratorRecord(link.target));
    }

    void Fail(const std::string& logLine, int message, const std::string& item) {
        state_.log.AddLine(logLine);
        // The message is formatted with the item as its one argument.
        if (!state_.silent) c_.ui.ShowError(state_.Message(message, {item}));
        state_.installedWithError = true;
    }

    InstallContext& c_;
    engine::RunState& state_;
    ShortcutSettings settings_;
};

}  // namespace

ActionResult CreateShortcuts(InstallContext& context) {
    // The apartment is constructed before the maker and destroyed after it, so it spans every link
    // object created in the loop.
    ComApartment com;
    ShortcutMaker maker(context);
    for (const engine::Record& record : context.state.config.List(keys::kShortcuts)) {
        ActionResult result = maker.Make(record.fields);
        // Any result other than RollBack moves on to the next record.
        if (result == ActionResult::RollBack) return result;
    }
    return ActionResult::Continue;
}

}  // namespace actions
