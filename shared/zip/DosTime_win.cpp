// File modification times as local DOS date and time on Windows (the conversions Windows' own ZIP
// tools use, so a time written here reads back unchanged).
#include <windows.h>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"
#include "shared/zip/Zip.h"

namespace zip {

std::optional<DosDateTime> FileDosDateTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The UTF-8 path is converted to UTF-16, and the attribute query reads the times without
    // opening the file.
    if (!GetFileAttributesExW(text::Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    FILETIME local;
    SYSTEMTIME t;
    // The stored time is UTC; it is turned into local time and then into calendar fields, and
    // MakeDosDateTime clamps years outside 1980 to 2107.
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &t))
        return std::nullopt;
    return MakeDosDateTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

namespace {

bool SetWriteTime(HANDLE file, DosDateTime when) {
    FILETIME local, utc;
    // DOS fields hold local time, so they go to a local FILETIME and then to the UTC one
    // SetFileTime expects; the null arguments leave creation and access times unchanged.
    if (!DosDateTimeToFileTime(when.date, when.time, &local) || !LocalFileTimeToFileTime(&local, &utc)) return false;
    return SetFileTime(file, nullptr, nullptr, &utc) != 0;
}

}  // namespace

bool SetFileDosDateTime(const std::string& path, DosDateTime when) {
    // Write-attributes access is enough to set times, backup semantics lets a folder be opened
    // too, and the wide share mode keeps other open handles from blocking this.
    sys::Handle file(CreateFileW(text::Utf8ToWide(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file && SetWriteTime(file.Get(), when);
}

bool SetFileDosDateTime(fs::File& file, DosDateTime when) {
    // NativeHandle is the Windows handle here, so it is cast back to HANDLE.
    return file.IsOpen() && SetWriteTime(static_cast<HANDLE>(file.NativeHandle()), when);
}

}  // namespace zip
