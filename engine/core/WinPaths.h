// Small Windows queries the start-up needs, as UTF-8 texts (WinPaths_win.cpp).
#pragma once

#include <string>

namespace engine {

std::string WindowsTempFolder();  // GetTempPath without the trailing backslash
std::string SystemFolder();       // the System32 folder (SysWOW64 for a 32-bit process on 64-bit Windows)
std::string UserFolderName();     // the name of the folder that holds the user's Desktop folder
std::string LocalDateTimeText();  // user's short date and long time format

}  // namespace engine
