#include "programs/common/ProgramIo_win.h"

#include <windows.h>

#include <shellapi.h>

#include "shared/text/Text.h"

namespace companion {

std::vector<std::string> CommandLineArguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; argv && i < count; ++i) args.push_back(text::WideToUtf8(argv[i]));
    if (argv) LocalFree(argv);
    return args;
}

void ReportLine(std::string_view program, std::string_view message) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!err || err == INVALID_HANDLE_VALUE) return;
    std::string line = std::string(program) + ": " + std::string(message) + "\r\n";
    DWORD written = 0;
    WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace companion
