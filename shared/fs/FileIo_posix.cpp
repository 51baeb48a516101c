// Linux side of the file helpers: POSIX descriptors, paths used as given (UTF-8).
#include "shared/fs/FileIo.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace fs {

bool FileExists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts as a file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectoryOne(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    // mkdir also reports EEXIST when a file holds the name; the DirectoryExists check makes that
    // case fail.
    return errno == EEXIST && DirectoryExists(path);
}

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (DirectoryExists(path)) return true;
    // The search starts at 1 so the leading '/' of an absolute path does not yield an empty
    // prefix. For "/a/b/c" it makes "/a" and "/a/b", then the last call makes "/a/b/c".
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        std::string prefix = path.substr(0, pos);
        if (!DirectoryExists(prefix) && !CreateDirectoryOne(prefix)) return false;
    }
    return CreateDirectoryOne(path);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RemoveEmptyDirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool RenameReplace(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

// errno is read as it stands, so this must be called before any other call that can change it.
std::string LastErrorText() { return std::strerror(errno); }

File::~File() { Close(); }

File::File(File&& other) noexcept : fd_(other.fd_), position_(other.position_) {
    other.fd_ = -1;
    other.position_ = 0;
}

File& File::operator=(File&& other) noexcept {
    // Without this check, a self move would close the descriptor it then keeps.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        position_ = other.position_;
        other.fd_ = -1;
        other.position_ = 0;
    }
    return *this;
}

bool File::Open(const std::string& path, Mode mode) {
    Close();
    // O_CLOEXEC keeps the descriptor from passing to programs started with exec.
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::Read:
        // ReadShared opens like Read here, since open takes no sharing mode.
        case Mode::ReadShared: flags |= O_RDONLY; break;
        case Mode::CreateWrite: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case Mode::ReadWrite: flags |= O_RDWR | O_CREAT; break;
    }
    // Opens interrupted by a signal are retried instead of reported as failures.
    do {
        fd_ = ::open(path.c_str(), flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return false;
    struct stat st {};
    // Opening a folder read-only succeeds on POSIX. It is closed and reported as EISDIR, so Open
    // fails for folders and LastErrorText names the reason.
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        errno = EISDIR;
        return false;
    }
    position_ = 0;
    return true;
}

File::Creation File::CreateNew(const std::string& path) {
    Close();
    do {
        // O_EXCL makes the existence test and the creation one step, so two callers cannot both
        // get Created.
        fd_ = ::open(path.c_str(), O_CLOEXEC | O_WRONLY | O_CREAT | O_EXCL, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return errno == EEXIST ? Creation::Exists : Creation::Failed;
    position_ = 0;
    return Creation::Created;
}

void File::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    position_ = 0;
}

bool File::IsOpen() const { return fd_ >= 0; }

int64_t File::Read(void* buffer, size_t size) {
    if (fd_ < 0) return -1;
    for (;;) {
        // One read call; it may return fewer bytes than asked, and position_ counts only what
        // arrived.
        ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) {
            position_ += static_cast<uint64_t>(got);
            return got;
        }
        if (errno != EINTR) return -1;
    }
}

bool File::Write(const void* buffer, size_t size) {
    if (fd_ < 0) return false;
    auto* p = static_cast<const char*>(buffer);
    // write may store only part of the buffer, so the loop continues from where it stopped until
    // all bytes are written.
    while (size > 0) {
        ssize_t put = ::write(fd_, p, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += put;
        size -= static_cast<size_t>(put);
        position_ += static_cast<uint64_t>(put);
    }
    return true;
}

bool File::Seek(uint64_t offset) {
    // Offsets above INT64_MAX are refused because off_t is signed.
    if (fd_ < 0 || offset > static_cast<uint64_t>(INT64_MAX)) return false;
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    position_ = offset;
    return true;
}

uint64_t File::Tell() const { return position_; }

// Cuts at the position this class tracks, which matches the descriptor's offset while only Read,
// Write and Seek move it.
bool File::Truncate() { return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(position_)) == 0; }

std::optional<uint64_t> File::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

// Linux has no 8.3 short names, so the path is returned as given.
std::string LongPathName(const std::string& path) { return path; }

}  // namespace fs
