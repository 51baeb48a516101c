/*
 * Starts other programs and reports how they ended. StartProgram goes through ShellExecuteExW,
 * unless noInput sends it to StartWithoutInput, which calls CreateProcessW with the NUL device as
 * every standard handle. RunCommandLine passes a whole line to CreateProcessW. When waiting is
 * asked for, each of them ends in WaitForExit; otherwise each gives 0 as soon as the process has
 * started. Process and thread handles are held by Handle objects, so they are closed on every
 * return.
 */
#include "shared/win/Process.h"

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"

namespace sys {
namespace {

// Default gives a null verb, which the shell takes as the file type's default action.
const wchar_t* VerbText(Verb verb) {
    switch (verb) {
        case Verb::Open: return L"open";
        case Verb::RunAs: return L"runas";
        case Verb::Default: break;
    }
    return nullptr;
}

// With a pump, waits in 100 ms slices and calls the pump after each timeout until the process is
// signaled; the exit code is read only once the wait has ended.
uint32_t WaitForExit(HANDLE process, const std::function<void()>& pumpMessages) {
    if (pumpMessages) {
        while (WaitForSingleObject(process, 100) == WAIT_TIMEOUT) pumpMessages();
    } else {
        WaitForSingleObject(process, INFINITE);
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

std::optional<uint32_t> StartWithoutInput(const Launch& launch) {
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    // Made inheritable so the child receives it through the TRUE inherit argument below; one
    // handle opened for reading and writing serves as input, output and error.
    Handle nul(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                           OPEN_EXISTING, 0, nullptr));
    if (!nul) return std::nullopt;
    const std::wstring file = text::Utf8ToWide(launch.file);
    const std::wstring folder = text::Utf8ToWide(launch.folder);
    // The path is quoted so a space in it does not split the program's name in the child's own
    // parsing: file C:\My Tools\x.exe with parameters -q gives "C:\My Tools\x.exe" -q.
    std::wstring line = L"\"" + file + L"\" " + text::Utf8ToWide(launch.parameters);  // CreateProcessW may write
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.Get();
    PROCESS_INFORMATION started{};
    // Inherits the NUL handle; the program's path is given apart from the line, so it is never
    // searched for.
    if (!CreateProcessW(file.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started))
        return std::nullopt;
    Handle process(started.hProcess);
    Handle thread(started.hThread);
    return launch.wait ? WaitForExit(process.Get(), launch.pumpMessages) : 0;
}

}  // namespace

std::optional<uint32_t> StartProgram(const Launch& launch) {
    if (launch.noInput) return StartWithoutInput(launch);
    const std::wstring file = text::Utf8ToWide(launch.file);
    const std::wstring parameters = text::Utf8ToWide(launch.parameters);
    const std::wstring folder = text::Utf8ToWide(launch.folder);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = GetActiveWindow();  // owner of a consent or error prompt
    info.lpVerb = VerbText(launch.verb);
    info.lpFile = file.c_str();
    // Empty texts become null, so the shell gets no parameters and uses the current folder.
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = launch.show;
    if (!ShellExecuteExW(&info)) return std::nullopt;
    Handle process(info.hProcess);  // none when a running program took the document over
    if (!launch.wait || !process) return 0;
    return WaitForExit(process.Get(), launch.pumpMessages);
}

std::optional<uint32_t> RunCommandLine(const std::string& commandLine, bool wait) {
    std::wstring line = text::Utf8ToWide(commandLine);  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    // A null application name makes CreateProcessW take the program from the line's first token
    // and search for it; no handles are inherited.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return std::nullopt;
    Handle process(started.hProcess);
    Handle thread(started.hThread);
    return wait ? WaitForExit(process.Get(), nullptr) : 0;
}

std::string ProgramPath() {
    // Starts at MAX_PATH characters and doubles after each cut result, 260, 520, 1040, until the
    // returned length is below the buffer size.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A cut path fills the buffer exactly (Windows XP leaves it without a NUL).
        if (n < buffer.size()) {
            buffer.resize(n);
            return text::WideToUtf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::vector<uint32_t> ProcessesNamed(const std::string& fileName) {
    std::vector<uint32_t> ids;
    Handle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snap) return ids;
    PROCESSENTRY32W pe{};
    pe.dwSize = sizeof(pe);
    // Process32FirstW needs dwSize set first; this process is skipped by id, and each name is
    // converted to UTF-8 before the comparison.
    for (BOOL more = Process32FirstW(snap.Get(), &pe); more; more = Process32NextW(snap.Get(), &pe))
        if (pe.th32ProcessID != GetCurrentProcessId() && text::EqualsNoCase(text::WideToUtf8(pe.szExeFile), fileName))
            ids.push_back(pe.th32ProcessID);
    return ids;
}

std::vector<std::string> CommandLineArguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    // Starts at 1 to skip the program name; a null array gives an empty list.
    for (int i = 1; argv && i < count; ++i) args.push_back(text::WideToUtf8(argv[i]));
    if (argv) LocalFree(argv);
    return args;
}

}  // namespace sys
