// vtesttool: a console helper for end-to-end tests under Wine.
//   vtesttool write <path> <text>      writes text (UTF-8) to a file, creating missing folders
//   vtesttool exit <code>              exits with that code
// Exit code 0 on success, 2 on a usage error, 3 when the operation failed.
#include <windows.h>

#include <string>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    std::wstring verb = argv[1];
    if (verb == L"write" && argc == 4) {
        std::string path = text::WideToUtf8(argv[2]);
        auto slash = path.find_last_of('\\');
        if (slash != std::string::npos) fs::CreateDirectories(path.substr(0, slash));
        return fs::WriteWholeFile(path, text::WideToUtf8(argv[3])) ? 0 : 3;
    }
    if (verb == L"exit" && argc == 3) return _wtoi(argv[2]);
    return 2;
}
