// Files by UTF-8 path on both toolchains. On Windows the path is converted to UTF-16 and the W APIs
// are used; on Linux the path is used as it is. One implementation file per platform
// (FileIo_posix.cpp / FileIo_win.cpp), chosen by CMake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fs {

// Whole-file helpers for small files (INI documents, language files, logs).
std::optional<std::string> ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);  // a file, not a folder
bool DirectoryExists(const std::string& path);
bool CreateDirectoryOne(const std::string& path);  // one level; true when it exists afterwards
bool CreateDirectories(const std::string& path);   // every missing level
bool RemoveFile(const std::string& path);
bool RemoveEmptyDirectory(const std::string& path);                  // fails when the folder still holds anything
bool RenameReplace(const std::string& from, const std::string& to);  // atomic replace where the OS allows

// The path with 8.3 short names replaced by the long ones, as far as it exists (the part below the
// deepest existing folder stays as given). Unchanged where the system has no short names.
std::string LongPathName(const std::string& path);

// Text of the last system error (errno or GetLastError) for messages that name the failure.
std::string LastErrorText();

// A binary file opened for streaming reads or writes. Not copyable; closes on destruction.
class File {
public:
    enum class Mode { Read, ReadShared /* others may read, none may write */, CreateWrite /* truncate */, ReadWrite };

    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, Mode mode);
    // Creates a file for writing only where nothing is at the path yet: Exists (nothing opened) when
    // a file or folder is there. One call where asking first and then creating would be two.
    enum class Creation { Created, Exists, Failed };
    Creation CreateNew(const std::string& path);
    void Close();
    bool IsOpen() const;

    // Returns the number of bytes read (0 at the end), or -1 on error.
    int64_t Read(void* buffer, size_t size);
    bool ReadExact(void* buffer, size_t size);  // false when fewer bytes were available
    bool Write(const void* buffer, size_t size);
    bool Seek(uint64_t offset);
    uint64_t Tell() const;
    bool Truncate();  // ends the file at the current position
    std::optional<uint64_t> Size() const;

    // The system's handle (Windows) or descriptor (POSIX), for calls this class does not wrap.
#ifdef _WIN32
    void* NativeHandle() const { return handle_; }
#else
    int NativeHandle() const { return fd_; }
#endif

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    uint64_t position_ = 0;
};

}  // namespace fs
