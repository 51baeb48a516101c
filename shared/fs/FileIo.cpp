// The parts of the file helpers that only build on the platform's File.
#include "shared/fs/FileIo.h"

namespace fs {

// Reads in 64 KiB chunks until Read reports 0. A read error part way through discards everything
// read so far and returns nothing.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    File file;
    if (!file.Open(path, File::Mode::Read)) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        int64_t got = file.Read(buffer, sizeof buffer);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    File file;
    if (!file.Open(path, File::Mode::CreateWrite)) return false;
    // If the write fails, false is returned and the File destructor closes the handle; whatever
    // was written stays in the file.
    if (!file.Write(bytes.data(), bytes.size())) return false;
    file.Close();
    return true;
}

bool File::ReadExact(void* buffer, size_t size) {
    auto* p = static_cast<char*>(buffer);
    while (size > 0) {
        int64_t got = Read(p, size);
        // Reaching the end (0) before size bytes are filled returns false. Bytes already copied
        // stay in the buffer, and the position has advanced past them.
        if (got <= 0) return false;
        p += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace fs
