#include "engine/actions/InstallRunSystem_win.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "engine/core/Redirection.h"
#include "shared/fs/FileIo.h"
#include "shared/hash/Sha256.h"
#include "shared/text/Text.h"
#include "shared/win/AccessList.h"
#include "shared/win/FileVersion.h"
#include "shared/win/Process.h"
#include "shared/win/ScopedHandle.h"

namespace actions {
namespace {

std::wstring W(const std::string& s) { return text::Utf8ToWide(s); }

}  // namespace

// A waited-for program is polled every 100 ms while window messages run.
std::optional<unsigned long> RunProgram(const ProgramStart& start, std::function<void()> pump) {
    sys::Launch launch;
    launch.file = start.file;
    launch.parameters = start.parameters;
    launch.show = ShowCommand(start.show);
    launch.verb = start.elevated ? sys::Verb::RunAs : sys::Verb::Default;
    launch.wait = start.wait;
    launch.folder = start.folder;
    launch.noInput = start.noInput;
    launch.pumpMessages = std::move(pump);
    return sys::StartProgram(launch);
}

int ShowCommand(WindowShow show) {
    switch (show) {
        case WindowShow::Shown: return SW_SHOW;
        case WindowShow::Hidden: return SW_HIDE;
        case WindowShow::Minimized: return SW_SHOWMINIMIZED;
        case WindowShow::Maximized: return SW_SHOWMAXIMIZED;
        case WindowShow::Normal: break;
    }
    return SW_SHOWNORMAL;
}

bool WindowsInstallSystem::FileExists(const std::string& path) { return fs::FileExists(path); }

bool WindowsInstallSystem::DirectoryExists(const std::string& path) { return fs::DirectoryExists(path); }

bool WindowsInstallSystem::CreateFolder(const std::string& path) { return fs::CreateDirectoryOne(path); }

bool WindowsInstallSystem::CreateAdministratorsFolder(const std::string& path) {
    return sys::CreateAdministratorsFolder(path);
}

void WindowsInstallSystem::RemoveFile(const std::string& path) { fs::RemoveFile(path); }

void WindowsInstallSystem::MakeWritable(const std::string& path) {
    DWORD a = GetFileAttributesW(W(path).c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(W(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool WindowsInstallSystem::CopyReplacing(const std::string& from, const std::string& to) {
    return CopyFileW(W(from).c_str(), W(to).c_str(), FALSE) != 0;
}

std::optional<std::string> WindowsInstallSystem::ReadWholeFile(const std::string& path) {
    return fs::ReadWholeFile(path);
}

namespace {

// Opened for reading with only reading shared: while it is open nobody can write, rename or
// delete the file (others, like 7-Zip, may still read it).
class WindowsHeldFile : public HeldFile {
public:
    WindowsHeldFile(fs::File file, InstallUi& ui) : file_(std::move(file)), ui_(ui) {}
    std::optional<std::string> Sha256() override {
        if (!file_.Seek(0)) return std::nullopt;
        hash::Sha256 digest;
        std::vector<char> block(64 * 1024);
        for (;;) {
            int64_t n = file_.Read(block.data(), block.size());
            if (n < 0) return std::nullopt;
            if (n == 0) return hash::ToHex(digest.Finish());
            digest.Update(block.data(), static_cast<size_t>(n));
            ui_.PumpMessages();
        }
    }

private:
    fs::File file_;
    InstallUi& ui_;
};

}  // namespace

std::unique_ptr<HeldFile> WindowsInstallSystem::HoldFile(const std::string& path) {
    fs::File file;
    if (!file.Open(path, fs::File::Mode::ReadShared)) return nullptr;
    return std::make_unique<WindowsHeldFile>(std::move(file), ui_);
}

// Written beside the target and moved over it, so a write that fails half-way (a full disk) leaves
// a file that was there before whole: the INI action rewrites the end user's own files.
bool WindowsInstallSystem::WriteWholeFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".vtmp";
    if (fs::WriteWholeFile(temporary, bytes) && fs::RenameReplace(temporary, path)) return true;
    fs::RemoveFile(temporary);
    return false;
}

EntryWritten WindowsInstallSystem::ExtractEntry(zip::Reader& archive, const zip::EntryInfo& entry,
                                                const std::string& path, EntryWrite how) {
    EntryWritten result;
    fs::File out;
    if (how.onlyNew) {
        fs::File::Creation created = out.CreateNew(path);
        result.occupied = created == fs::File::Creation::Exists;
        if (created != fs::File::Creation::Created) {
            if (!result.occupied) result.error = zip::Error::WriteFailed;
            return result;
        }
    } else if (!out.Open(path, fs::File::Mode::CreateWrite)) {
        result.error = zip::Error::WriteFailed;
        return result;
    }
    result.error = archive.ExtractTo(entry, out);
    result.timeSet = result.error == zip::Error::None && how.setTime && zip::SetFileDosDateTime(out, entry.modified);
    out.Close();
    if (result.error != zip::Error::None) fs::RemoveFile(path);
    return result;
}

std::optional<std::string> WindowsInstallSystem::FileVersion(const std::string& path) { return sys::FileVersion(path); }

std::optional<zip::DosDateTime> WindowsInstallSystem::ModifiedTime(const std::string& path) {
    return zip::FileDosDateTime(path);
}

std::optional<unsigned long> WindowsInstallSystem::StartProgram(const ProgramStart& start) {
    return RunProgram(start, [this] { ui_.PumpMessages(); });
}

// The library's code runs in regsvr32, not here: a DLL left at the destination by anyone never
// runs with the setup's rights inside its process. The system folder follows the redirection state,
// so a 64-bit package's run (redirection off) uses the 64-bit tool.
void WindowsInstallSystem::UnregisterLibrary(const std::string& path) {
    // A path cannot hold a double quote; one that does would end the quoted argument.
    if (!FileExists(path) || path.find('"') != std::string::npos) return;
    wchar_t buffer[MAX_PATH];
    UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
    if (!n || n >= MAX_PATH) return;
    const std::string system = text::WideToUtf8(std::wstring(buffer, n));
    RunProgram({system + "\\regsvr32.exe", "/s /u \"" + path + "\"", WindowShow::Hidden, true, false, system},
               [this] { ui_.PumpMessages(); });
}

// Sleeps in short slices, letting window messages run.
void WindowsInstallSystem::Wait(unsigned milliseconds) {
    DWORD end = GetTickCount() + milliseconds;
    for (;;) {
        ui_.PumpMessages();
        DWORD now = GetTickCount();
        if (static_cast<LONG>(end - now) <= 0) break;
        Sleep(std::min<DWORD>(50, end - now));
    }
}

void WindowsInstallSystem::Beep() { MessageBeep(MB_OK); }

void WindowsInstallSystem::NotifyAssociationsChanged() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void WindowsInstallSystem::BroadcastEnvironmentChange() {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG,
                        5000, &result);
}

void WindowsInstallSystem::SwitchRedirectionOff() { engine::DisableFileRedirection(state_); }

void WindowsInstallSystem::RestoreRedirection() { engine::RestoreFileRedirection(state_); }

}  // namespace actions
