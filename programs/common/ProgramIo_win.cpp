/*
 * Writes one composed line to standard error, doing nothing when the process has no usable
 * standard error handle.
 */
#include "programs/common/ProgramIo_win.h"

#include <windows.h>

namespace companion {

void ReportLine(std::string_view program, std::string_view message) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    // A null handle and INVALID_HANDLE_VALUE both leave the call silent.
    if (!err || err == INVALID_HANDLE_VALUE) return;
    std::string line = std::string(program) + ": " + std::string(message) + "\r\n";
    DWORD written = 0;
    WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace companion
