/*
 * Implements both check interfaces on Windows. Queries, file versions, processes, file reads and
 * program starts go to shared helpers, and the wizard frame's messages keep running during waits.
 * The Internet check opens a well-known home page through WinINet, which is loaded on demand.
 * Every question is a message box with the warning icon, owned by the given window and titled with
 * the run's window title.
 */
#include "engine/checks/CheckSystem_win.h"

#include <wininet.h>

#include <algorithm>

#include "engine/core/RunState.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/DllSearch.h"
#include "shared/win/FileVersion.h"
#include "shared/win/Process.h"

namespace checks {
namespace {

// Any stable public address serves: the check only needs its home page to open.
constexpr wchar_t kWellKnownSite[] = L"https://www.microsoft.com/";

// wininet.dll is loaded on first use (from the system folder): most packages never ask for it.
bool OpenWellKnownSite() {
    using OpenFn = HINTERNET(WINAPI*)(LPCWSTR, DWORD, LPCWSTR, LPCWSTR, DWORD);
    using OpenUrlFn = HINTERNET(WINAPI*)(HINTERNET, LPCWSTR, LPCWSTR, DWORD, DWORD, DWORD_PTR);
    using CloseFn = BOOL(WINAPI*)(HINTERNET);
    using OptionFn = BOOL(WINAPI*)(HINTERNET, DWORD, LPVOID, DWORD);
    // The library and its four functions are resolved once per process. If loading fails the first
    // time, every later call returns false without trying again.
    static HMODULE lib = static_cast<HMODULE>(security::LoadSystemLibrary(L"wininet.dll"));
    if (!lib) return false;
    auto proc = [](const char* name) { return reinterpret_cast<void*>(GetProcAddress(lib, name)); };
    static auto open = reinterpret_cast<OpenFn>(proc("InternetOpenW"));
    static auto openUrl = reinterpret_cast<OpenUrlFn>(proc("InternetOpenUrlW"));
    static auto close = reinterpret_cast<CloseFn>(proc("InternetCloseHandle"));
    static auto setOption = reinterpret_cast<OptionFn>(proc("InternetSetOptionW"));
    if (!open || !openUrl || !close || !setOption) return false;
    HINTERNET session = open(L"Setup", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!session) return false;
    // Connect and receive timeouts of 15000 ms bound how long the check waits for the network.
    DWORD timeout = 15000;
    setOption(session, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof(timeout));
    setOption(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof(timeout));
    // The reload and no-cache flags send the request to the network, so a cached copy of the page
    // cannot make the check pass.
    HINTERNET page = openUrl(session, kWellKnownSite, nullptr, 0,
                             INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    // Both handles are closed before returning; only whether the page handle was null decides the
    // result.
    if (page) close(page);
    close(session);
    return page != nullptr;
}

}  // namespace

WindowsCheckSystem::WindowsCheckSystem(engine::RunState& state, HWND owner)
    : state_(state), owner_(owner), queries_(actions::MakeWindowsSystemQueries()) {}

std::string WindowsCheckSystem::FileVersion(const std::string& path) { return sys::FileVersion(path).value_or(""); }

bool WindowsCheckSystem::InternetAvailable() { return OpenWellKnownSite(); }

bool WindowsCheckSystem::ProcessRunning(const std::string& fileName) { return !sys::ProcessesNamed(fileName).empty(); }

void WindowsCheckSystem::Pause(int milliseconds) {
    // The end tick is compared through a signed difference, so the wait still ends when
    // GetTickCount wraps. Messages are pumped at least once, even for zero or negative lengths,
    // and each sleep between pumps lasts at most 50 ms.
    DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    for (;;) {
        wizard::WizardFrame::PumpMessages();
        DWORD now = GetTickCount();
        if (static_cast<LONG>(end - now) <= 0) break;
        Sleep(std::min<DWORD>(50, end - now));
    }
}

std::optional<std::string> WindowsCheckSystem::ReadTextFile(const std::string& path) { return fs::ReadWholeFile(path); }

std::optional<uint32_t> WindowsCheckSystem::RunProgram(const ProgramStart& start) {
    sys::Launch launch;
    launch.file = start.program;
    launch.parameters = start.parameters;
    launch.show = start.hidden ? SW_HIDE : SW_SHOWNORMAL;
    launch.verb = start.administrator ? sys::Verb::RunAs : sys::Verb::Default;
    launch.wait = start.wait;
    // Keeps the wizard window responding while StartProgram waits for the program.
    launch.pumpMessages = [] { wizard::WizardFrame::PumpMessages(); };
    return sys::StartProgram(launch);
}

void WindowsCheckSystem::Open(const std::string& target, bool hidden) {
    sys::Launch launch;
    launch.file = target;
    launch.verb = sys::Verb::Open;
    launch.show = hidden ? SW_HIDE : SW_SHOWNORMAL;
    sys::StartProgram(launch);
}

bool WindowsCheckSystem::RestartElevated(const std::string& arguments) {
    sys::Launch launch;
    launch.file = state_.programPath;
    launch.parameters = arguments;
    launch.verb = sys::Verb::RunAs;
    // Restarts the program at programPath with the given arguments under runas; only whether it
    // started counts.
    return sys::StartProgram(launch).has_value();
}

int WindowsCheckSystem::Box(const std::string& text, UINT style) {
    // The warning icon is always added to the given buttons.
    return MessageBoxW(owner_, text::Utf8ToWide(text).c_str(), text::Utf8ToWide(state_.windowTitle).c_str(),
                       style | MB_ICONWARNING);
}

void WindowsCheckSystem::Warn(const std::string& text) { Box(text, MB_OK); }

// Any result other than IDRETRY, closing the box included, counts as Cancel.
bool WindowsCheckSystem::AskRetryCancel(const std::string& text) { return Box(text, MB_RETRYCANCEL) == IDRETRY; }

bool WindowsCheckSystem::AskYesNo(const std::string& text, bool noByDefault) {
    return Box(text, MB_YESNO | (noByDefault ? MB_DEFBUTTON2 : 0)) == IDYES;
}

Answer WindowsCheckSystem::AskYesNoCancel(const std::string& text) {
    switch (Box(text, MB_YESNOCANCEL)) {
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        default: return Answer::Cancel;  // also the close button
    }
}

}  // namespace checks
