/*
 * Implements the StartupSystem and StartupWindow interfaces for Windows. Most methods forward to
 * the engine's or shared Windows helpers, or to the wrapped wizard frame. The setup temporary
 * folder object lives in a process-wide holder. FrameStartupWindow maps the portable WizardButton
 * values to the frame's buttons and shows its message boxes owned by the frame window.
 */
#include "engine/core/StartupSystem_win.h"

#include <windows.h>
#include <commdlg.h>

#include "engine/core/Cleanup.h"
#include "engine/core/Extraction.h"
#include "engine/core/Redirection.h"
#include "engine/core/WinPaths.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/text/Text.h"
#include "shared/win/Privileges.h"
#include "shared/win/Process.h"
#include "shared/win/ScopedHandle.h"
#include "shared/win/Wow64.h"

namespace engine {
namespace {

// Converts UTF-8 text to the UTF-16 form that the wide Win32 calls take.
std::wstring Wide(const std::string& s) { return text::Utf8ToWide(s); }

// Any value other than Back or Next maps to Cancel.
wizard::WizardFrame::Button FrameButton(WizardButton button) {
    switch (button) {
        case WizardButton::Back: return wizard::WizardFrame::Button::Back;
        case WizardButton::Next: return wizard::WizardFrame::Button::Next;
        default: return wizard::WizardFrame::Button::Cancel;
    }
}

}  // namespace

// A function-local static keeps the created folder object alive for the rest of the process, and
// callers reach it through the returned reference.
std::optional<sys::PrivateFolder>& HeldSetupTempFolder() {
    static std::optional<sys::PrivateFolder> folder;
    return folder;
}

std::string WindowsStartupSystem::UserFolderName() { return engine::UserFolderName(); }
bool WindowsStartupSystem::IsAdministrator() { return engine::IsAdministrator(); }
bool WindowsStartupSystem::IsWindows64() { return sys::IsWindows64(); }
SystemInfo WindowsStartupSystem::ReadSystemInfo(bool view64) { return engine::ReadSystemInfo(view64); }

uint32_t WindowsStartupSystem::SystemLanguageId(int64_t method) {
    switch (method) {
        case 1: return GetSystemDefaultLangID();
        case 2: return GetSystemDefaultUILanguage();
        default: return GetUserDefaultUILanguage();
    }
}

std::string WindowsStartupSystem::WindowsTempFolder() { return engine::WindowsTempFolder(); }

std::optional<std::string> WindowsStartupSystem::CreateSetupTempFolder() {
    std::optional<sys::PrivateFolder>& held = HeldSetupTempFolder();
    // Each call replaces whatever folder object was held before.
    held = sys::PrivateFolder::Create(sys::PrivateTempRoot(), kSetupTempPrefix);
    // When the folder cannot be created, the holder stays empty and nothing is returned.
    if (!held) return std::nullopt;
    return held->Path();
}
std::string WindowsStartupSystem::LocalDateTimeText() { return engine::LocalDateTimeText(); }

std::vector<std::string> WindowsStartupSystem::FileNamesEndingIn(const std::string& folder, std::string_view suffix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    // Example: suffix "vi.lng" searches "<folder>\*vi.lng". FindHandle closes the search handle on
    // every return.
    sys::FindHandle find(FindFirstFileW(Wide(JoinPath(folder, "*" + std::string(suffix))).c_str(), &data));
    if (!find) return names;
    do {
        std::string name = text::WideToUtf8(data.cFileName);
        // The suffix is checked again without regard to case, and folders are left out.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && text::EndsWithNoCase(name, suffix))
            names.push_back(name);
    } while (FindNextFileW(find.Get(), &data));
    return names;
}

bool WindowsStartupSystem::StartElevated(const std::string& program, const std::string& arguments) {
    // Returns true when StartProgram returned a value, meaning the "runas" launch started.
    return sys::StartProgram({.file = program, .parameters = arguments, .verb = sys::Verb::RunAs}).has_value();
}

void WindowsStartupSystem::StartProgram(const std::string& program, const std::string& arguments,
                                        const std::string& folder) {
    // The result is ignored; the program runs without being waited for.
    sys::StartProgram({.file = program, .parameters = arguments, .folder = folder, .verb = sys::Verb::Open});
}

void WindowsStartupSystem::ShowFatalError(const std::string& text, const std::string& title) {
    // The box has no owner, so it can appear even when no wizard window exists.
    MessageBoxW(nullptr, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
}

void WindowsStartupSystem::DisableFileRedirection(RunState& state) { engine::DisableFileRedirection(state); }
void WindowsStartupSystem::RestoreFileRedirection(RunState& state) { engine::RestoreFileRedirection(state); }
void WindowsStartupSystem::Cleanup(RunState& state) { engine::Cleanup(state); }
void WindowsStartupSystem::RestartWindows() { sys::RestartWindows(); }

bool FrameStartupWindow::LoadPictures(const std::string& wizardBitmap, const std::string& headerBitmap) {
    return frame_.LoadPictures(wizardBitmap, headerBitmap);
}
void FrameStartupWindow::MoveOffScreen() { frame_.MoveOffScreen(); }
void FrameStartupWindow::Show() { frame_.Show(); }
void FrameStartupWindow::Hide() { frame_.Hide(); }
void FrameStartupWindow::SetTitle(const std::string& title) { frame_.SetTitle(title); }
void FrameStartupWindow::SetButtonText(WizardButton button, const std::string& caption) {
    frame_.SetButtonText(FrameButton(button), caption);
}
void FrameStartupWindow::EnableButton(WizardButton button, bool enabled) {
    frame_.EnableButton(FrameButton(button), enabled);
}

void FrameStartupWindow::ShowWarning(const std::string& text, const std::string& title) {
    MessageBoxW(frame_.Handle(), Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONWARNING);
}

bool FrameStartupWindow::AskYesNo(const std::string& text, const std::string& title) {
    // The second button, No, is the default, and only IDYES counts as Yes.
    return MessageBoxW(frame_.Handle(), Wide(text).c_str(), Wide(title).c_str(),
                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

std::optional<std::string> FrameStartupWindow::ChooseDataFile() {
    wchar_t chosen[MAX_PATH] = {};
    static const wchar_t kFilter[] =
        L"Archive File (*.zip)\0*.zip\0"
        L"7-Zip File (*.7z)\0*.7z\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = frame_.Handle();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // A cancelled or failed dialog returns nothing.
    if (!GetOpenFileNameW(&ofn)) return std::nullopt;
    return text::WideToUtf8(chosen);
}

void FrameStartupWindow::Close(const RunEnd& end) {
    // Only the first end requested is kept; a later call does not overwrite it.
    if (!end_) end_ = end;
    frame_.Hide();
    // Posting the quit message with the exit code ends the window's message loop.
    PostQuitMessage(end.exitCode);
}

}  // namespace engine
