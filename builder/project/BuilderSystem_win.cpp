// Windows side of the project code's system calls: environment, Documents folder, GUIDs, folder
// listings. Wide APIs throughout; UTF-8 at the interface.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>

#include "builder/project/BuilderContext.h"
#include "builder/project/DirectoryListing.h"
#include "builder/project/Expand.h"
#include "builder/project/ProjectPaths.h"
#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"

namespace project {

// Asks first with no buffer for the size needed in wide characters, terminator included, then
// reads into a string of that size. The second call returns the length without the terminator, so
// the resize drops the trailing null. A zero from the first call gives nothing.
std::optional<std::string> ReadEnvironmentVariable(const std::string& name) {
    const std::wstring wideName = text::Utf8ToWide(name);
    DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    size = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    value.resize(size);
    return text::WideToUtf8(value);
}

std::string UserDocumentsFolder() {
    wchar_t path[MAX_PATH] = {};
    // A failed shell lookup yields an empty string. The buffer is MAX_PATH wide characters, the
    // size this API writes into.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return text::WideToUtf8(path);
}

std::string NewGuidString() {
    GUID guid{};
    // Both failures, creating the GUID and formatting it, give the same "0" text.
    if (FAILED(CoCreateGuid(&guid))) return "0";
    wchar_t buffer[64] = {};
    // StringFromGUID2 writes the braced form plus a terminator, 39 characters, into the
    // 64-character buffer. It returns 0 when the buffer is too small.
    if (StringFromGUID2(guid, buffer, 64) == 0) return "0";
    return text::UpperCase(text::WideToUtf8(buffer));
}

char HostSeparator() { return '\\'; }

// On Windows, host and stored paths share the backslash form, so this and ToStoredPath return
// their input unchanged.
std::string ToHostPath(std::string_view path) { return std::string(path); }

std::string ToStoredPath(std::string_view path) { return std::string(path); }

std::optional<std::vector<DirectoryEntry>> ListDirectory(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    std::string base = folder;
    // A separator is added only when missing, so "C:\App" and "C:\App\" both search "C:\App\*.*".
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
    WIN32_FIND_DATAW data{};
    sys::FindHandle find(FindFirstFileW(text::Utf8ToWide(base + "*.*").c_str(), &data));
    // A failed first search, such as for a missing folder, gives nothing rather than an empty
    // list.
    if (!find) return std::nullopt;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        DirectoryEntry entry;
        entry.name = text::WideToUtf8(name);
        entry.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.hidden = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        // The size joins the high and low 32-bit halves. For example, high 1 and low 5 give
        // 4294967301.
        if (!entry.isFolder) entry.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        entries.push_back(std::move(entry));
    } while (FindNextFileW(find.Get(), &data));
    // std::string comparison orders the UTF-8 names by bytes, so "Zeta" sorts before "alpha".
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

bool IsHiddenPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(text::Utf8ToWide(path).c_str());
    // INVALID_FILE_ATTRIBUTES, from a missing or unreadable path, counts as not hidden.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

}  // namespace project
