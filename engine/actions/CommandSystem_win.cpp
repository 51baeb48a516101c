/*
 * Carries out the command interpreter's system calls on Windows by handing each one to the shared
 * file, process, text and redirection helpers or straight to Win32. The message pump chosen at
 * construction serves both StartProgram, which passes it to RunProgram, and PumpMessages. Message
 * boxes always take the run state's window title and sit on top of the active window. Redirection
 * is tracked through the run state's flag and cookie rather than in this object.
 */
#include "engine/actions/CommandSystem_win.h"

#include <windows.h>
#include <shlobj.h>

#include "engine/actions/InstallRunSystem_win.h"
#include "engine/core/Redirection.h"
#include "engine/core/RunState.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Process.h"
#include "shared/win/Wow64.h"

namespace actions {
namespace {

// Removes and dispatches every message already queued for this thread without waiting, and returns
// as soon as the queue is empty.
void DispatchPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

WindowsCommandSystem::WindowsCommandSystem(engine::RunState& state, std::function<void()> pump)
    : state_(state), pump_(pump ? std::move(pump) : DispatchPendingMessages) {}

bool WindowsCommandSystem::FileExists(const std::string& path) { return fs::FileExists(path); }

bool WindowsCommandSystem::DirectoryExists(const std::string& path) { return fs::DirectoryExists(path); }

std::optional<std::string> WindowsCommandSystem::ReadWholeFile(const std::string& path) {
    return fs::ReadWholeFile(path);
}

bool WindowsCommandSystem::WriteWholeFile(const std::string& path, const std::string& bytes) {
    return fs::WriteWholeFile(path, bytes);
}

std::optional<unsigned long> WindowsCommandSystem::StartProgram(const ProgramStart& start) {
    // RunProgram gets the same pump, so this thread's windows keep handling messages while the
    // program is waited for.
    return RunProgram(start, pump_);
}

void WindowsCommandSystem::OpenWithShell(const std::string& target, WindowShow show, bool openVerb) {
    sys::Launch launch;
    launch.file = target;
    launch.show = ShowCommand(show);
    // When openVerb is false, the shell's default verb for the target is used.
    launch.verb = openVerb ? sys::Verb::Open : sys::Verb::Default;
    sys::StartProgram(launch);
}

void WindowsCommandSystem::PumpMessages() { pump_(); }

int WindowsCommandSystem::Box(const std::string& message, unsigned style) {
    // MB_TOPMOST is always added to the caller's style. The result is the button ID that
    // MessageBoxW returns, or 0 if the box could not be shown.
    return MessageBoxW(GetActiveWindow(), text::Utf8ToWide(message).c_str(),
                       text::Utf8ToWide(state_.windowTitle).c_str(), style | MB_TOPMOST);
}

void WindowsCommandSystem::ShowInformation(const std::string& message) { Box(message, MB_OK | MB_ICONINFORMATION); }

void WindowsCommandSystem::ShowWarning(const std::string& message) { Box(message, MB_OK | MB_ICONWARNING); }

bool WindowsCommandSystem::AskYesNo(const std::string& question) {
    // A box that fails returns 0 rather than IDYES, so it counts as No.
    return Box(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void WindowsCommandSystem::SetCurrentFolder(const std::string& path) {
    SetCurrentDirectoryW(text::Utf8ToWide(path).c_str());
}

// The run state holds the switch, so the install run's own restore also undoes a command's.
void WindowsCommandSystem::SwitchRedirection(bool off) {
    // Switching off again while already off does nothing, so the cookie saved by the first switch
    // is not overwritten. Switching on always goes through the run state's restore.
    if (!off) {
        engine::RestoreFileRedirection(state_);
    } else if (!state_.redirectionOff) {
        state_.redirectionOff = sys::SwitchRedirectionOff(state_.redirectionCookie);
    }
}

void WindowsCommandSystem::NotifyAssociationsChanged() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void WindowsCommandSystem::ReloadWallpaper() {
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, nullptr, SPIF_SENDWININICHANGE);
}

bool WindowsCommandSystem::AddFont(const std::string& path) {
    // AddFontResourceW returns the number of fonts added, so 0 means nothing was loaded.
    return AddFontResourceW(text::Utf8ToWide(path).c_str()) > 0;
}

bool WindowsCommandSystem::RemoveFont(const std::string& path) {
    return RemoveFontResourceW(text::Utf8ToWide(path).c_str()) != 0;
}

// Posted rather than sent, so this thread does not wait for the other windows to handle it.
void WindowsCommandSystem::PostFontChange() { PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0); }

void WindowsCommandSystem::BroadcastEnvironmentChange() {
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG with a 5000 ms limit keeps a hung window from stalling the install. The
    // result and the return value are ignored.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG,
                        5000, &result);
}

}  // namespace actions
