#include "builder/package/SignCommand.h"

#include <windows.h>
#include <shellapi.h>

#include "shared/text/Text.h"

namespace build {

bool StartSignCommand(const std::string& command) {
    std::wstring parameters = text::Utf8ToWide(command);
    HINSTANCE result = ShellExecuteW(nullptr, L"open", L"cmd.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace build
