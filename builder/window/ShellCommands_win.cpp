/*
 * Wraps shell calls: ExecCmd starts a program and can wait for it while keeping the window's
 * messages flowing, and OpenWithShell hands a path or address to its registered program.
 */
#include "builder/window/ShellCommands_win.h"

#include <shellapi.h>

#include "shared/text/Text.h"
#include "shared/win/Dialog.h"

namespace window {

bool ExecCmd(HWND owner, const std::string& file, const std::string& parameters, int show, bool wait, bool runAsAdmin,
             std::string* exitCode) {
    // Preset so every early return leaves "0" in *exitCode.
    if (exitCode) *exitCode = "0";
    const std::wstring wideFile = text::Utf8ToWide(file);
    const std::wstring wideParameters = text::Utf8ToWide(parameters);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpVerb = runAsAdmin ? L"runas" : nullptr;
    info.lpFile = wideFile.c_str();
    info.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
    info.nShow = show;
    if (!ShellExecuteExW(&info)) return false;
    // The shell may start no new process, for example when an already running program takes the
    // file; with nothing to wait on, success is reported.
    if (info.hProcess == nullptr) return true;
    if (wait) {
        while (WaitForSingleObject(info.hProcess, 100) == WAIT_TIMEOUT) ui::PumpMessages();
    } else {
        Sleep(300);
    }
    DWORD code = 0;
    // A program still running after the 300 ms pause reports STILL_ACTIVE, so "0" is kept.
    if (exitCode && GetExitCodeProcess(info.hProcess, &code) && code != STILL_ACTIVE) *exitCode = std::to_string(code);
    CloseHandle(info.hProcess);
    return true;
}

void OpenWithShell(HWND owner, const std::string& target) {
    ShellExecuteW(owner, L"open", text::Utf8ToWide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace window
