// Reads what a shell link (.lnk, the Shell Link Binary File Format [MS-SHLLINK]) points at, for
// checks from outside Windows: target, arguments, working folder, icon, show command and the
// run-as-administrator flag.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace testing_support {

struct LnkContents {
    uint32_t flags = 0;  // LinkFlags
    std::string target;  // LinkInfo's local base path and suffix; else the relative path
    std::string description;
    std::string relativePath;
    std::string workingFolder;
    std::string arguments;
    std::string iconLocation;
    int iconIndex = 0;
    uint32_t showCommand = 0;
    bool runAsAdministrator = false;  // RunAsUser, 0x2000
};

// Nothing when the bytes are not a shell link or a structure runs past their end.
std::optional<LnkContents> ReadLnk(const std::string& bytes);

}  // namespace testing_support
