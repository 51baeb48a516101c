// Windows side of the file helpers: UTF-8 paths converted to UTF-16 at the call, W APIs only, and
// only functions Windows XP already has.
#include "shared/fs/FileIo.h"

#include <windows.h>

#include "shared/text/Text.h"

namespace fs {
namespace {

std::wstring Wide(const std::string& s) { return text::Utf8ToWide(s); }

// Returns INVALID_FILE_ATTRIBUTES when nothing is at the path or it cannot be queried.
DWORD Attributes(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Length of the root that cannot be created: "C:\", "\\server\share\", or a leading separator.
size_t RootLength(const std::string& path) {
    // "C:\x" gives 3, while "C:x" and "C:" give 2; a missing third character is passed as 0, which
    // is no separator.
    if (path.size() >= 2 && path[1] == ':') return IsSeparator(path.size() > 2 ? path[2] : 0) ? 3 : 2;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        size_t separators = 0;
        // For "\\srv\sh\d" the second separator after the leading pair is at index 8, so the root
        // is 9 characters. "\\srv\sh" without it is all root.
        for (size_t i = 2; i < path.size(); ++i) {
            if (IsSeparator(path[i]) && ++separators == 2) return i + 1;
        }
        return path.size();
    }
    // A single leading separator is a root of 1; a relative path has none.
    return IsSeparator(path.empty() ? 0 : path[0]) ? 1 : 0;
}

HANDLE AsHandle(void* h) { return static_cast<HANDLE>(h); }

}  // namespace

bool FileExists(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDirectoryOne(const std::string& path) {
    if (CreateDirectoryW(Wide(path).c_str(), nullptr)) return true;
    return GetLastError() == ERROR_ALREADY_EXISTS && DirectoryExists(path);
}

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (DirectoryExists(path)) return true;
    for (size_t i = RootLength(path); i < path.size(); ++i) {
        // Only separators past the root start a prefix, and a separator right after another is
        // skipped so doubled separators do not repeat a prefix. For "C:\a\b\c" the prefixes are
        // "C:\a" and "C:\a\b", then the last call makes the whole path.
        if (!IsSeparator(path[i]) || i == 0 || IsSeparator(path[i - 1])) continue;
        std::string prefix = path.substr(0, i);
        if (!DirectoryExists(prefix) && !CreateDirectoryOne(prefix)) return false;
    }
    return CreateDirectoryOne(path);
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

bool RemoveEmptyDirectory(const std::string& path) { return RemoveDirectoryW(Wide(path).c_str()) != 0; }

bool RenameReplace(const std::string& from, const std::string& to) {
    // REPLACE_EXISTING overwrites the target. COPY_ALLOWED lets the move cross volumes by copy and
    // delete, and that way is not atomic.
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

std::string LongPathName(const std::string& path) {
    // GetLongPathName needs an existing path: resolve the deepest existing folder, keep the rest.
    std::string head = path, tail;
    while (!head.empty()) {
        std::wstring wide = Wide(head);
        // The first call returns the size needed including the terminator. The second returns the
        // length without it, so got < n confirms the result fit.
        DWORD n = GetLongPathNameW(wide.c_str(), nullptr, 0);
        if (n) {
            std::wstring buffer(n, L'\0');
            DWORD got = GetLongPathNameW(wide.c_str(), buffer.data(), n);
            if (got && got < n) return text::WideToUtf8(buffer.substr(0, got)) + tail;
        }
        // When head does not exist, its last part moves to tail and the shorter head is tried.
        // "C:\LONGNA~1\new\x.ini" with only "C:\LONGNA~1" existing becomes its long form plus
        // "\new\x.ini".
        size_t cut = head.find_last_of("\\/");
        // The loop stops before cutting into the root, for example "C:\", where the cut at 2 lies
        // below the root length of 3.
        if (cut == std::string::npos || cut < RootLength(head)) break;
        tail = head.substr(cut) + tail;
        head = head.substr(0, cut);
    }
    return path;
}

std::string LastErrorText() {
    // The code is taken first, because FormatMessageW and the later calls may change the last
    // error.
    DWORD code = GetLastError();
    wchar_t* message = nullptr;
    DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::string result;
    if (n > 0 && message) {
        while (n > 0 && (message[n - 1] == L'\r' || message[n - 1] == L'\n' || message[n - 1] == L' ')) --n;
        result = text::WideToUtf8(std::wstring_view(message, n));
    }
    if (message) LocalFree(message);
    // When the system has no text for the code, the result is like "error 5".
    if (result.empty()) result = "error " + std::to_string(code);
    return result;
}

File::~File() { Close(); }

File::File(File&& other) noexcept : handle_(other.handle_), position_(other.position_) {
    other.handle_ = nullptr;
    other.position_ = 0;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        position_ = other.position_;
        other.handle_ = nullptr;
        other.position_ = 0;
    }
    return *this;
}

bool File::Open(const std::string& path, Mode mode) {
    Close();
    DWORD access = GENERIC_READ;
    // Read lets others read, write and delete the file while it is open; ReadShared below lets
    // them only read.
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
        case Mode::Read: break;
        case Mode::ReadShared: share = FILE_SHARE_READ; break;
        case Mode::CreateWrite:
            access = GENERIC_WRITE;
            share = FILE_SHARE_READ;
            // CREATE_ALWAYS truncates an existing file, matching O_TRUNC on POSIX.
            disposition = CREATE_ALWAYS;
            break;
        case Mode::ReadWrite:
            access = GENERIC_READ | GENERIC_WRITE;
            share = FILE_SHARE_READ;
            // OPEN_ALWAYS creates a missing file without truncating an existing one, matching
            // O_CREAT on POSIX.
            disposition = OPEN_ALWAYS;
            break;
    }
    HANDLE h = CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = h;
    position_ = 0;
    return true;
}

File::Creation File::CreateNew(const std::string& path) {
    Close();
    HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // CREATE_NEW fails with ERROR_FILE_EXISTS when a file is there; ERROR_ALREADY_EXISTS is
        // also taken as Exists.
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Creation::Exists : Creation::Failed;
    }
    handle_ = h;
    position_ = 0;
    return Creation::Created;
}

void File::Close() {
    if (handle_) CloseHandle(AsHandle(handle_));
    handle_ = nullptr;
    position_ = 0;
}

bool File::IsOpen() const { return handle_ != nullptr; }

int64_t File::Read(void* buffer, size_t size) {
    if (!handle_) return -1;
    // ReadFile takes a DWORD count, so one call asks for at most 1 GiB (0x40000000). ReadExact and
    // ReadWholeFile loop for the rest.
    DWORD want = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(AsHandle(handle_), buffer, want, &got, nullptr)) return -1;
    position_ += got;
    return got;
}

bool File::Write(const void* buffer, size_t size) {
    if (!handle_) return false;
    auto* p = static_cast<const char*>(buffer);
    while (size > 0) {
        DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD put = 0;
        // A write that stores nothing is a failure; retrying it could loop forever.
        if (!WriteFile(AsHandle(handle_), p, chunk, &put, nullptr) || put == 0) return false;
        p += put;
        size -= put;
        position_ += put;
    }
    return true;
}

bool File::Seek(uint64_t offset) {
    if (!handle_ || offset > static_cast<uint64_t>(INT64_MAX)) return false;
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(AsHandle(handle_), to, nullptr, FILE_BEGIN)) return false;
    position_ = offset;
    return true;
}

uint64_t File::Tell() const { return position_; }

// SetEndOfFile cuts at the handle's file pointer, which equals position_ while only Read, Write
// and Seek move it.
bool File::Truncate() { return handle_ && SetEndOfFile(AsHandle(handle_)) != 0; }

std::optional<uint64_t> File::Size() const {
    LARGE_INTEGER size;
    if (!handle_ || !GetFileSizeEx(AsHandle(handle_), &size)) return std::nullopt;
    return static_cast<uint64_t>(size.QuadPart);
}

}  // namespace fs
