// Harnesses whose code under test reads a file: the input is written to one scratch file per
// process, replaced on every run and removed at exit. The files live in memory (/dev/shm) where the
// system has it, unless TMPDIR names a folder: on a disk file system every replacement costs a
// truncation and a write-back, more than the code under test takes.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzzing {

inline std::string ScratchPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    const char* folder = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/velmar-fuzz-" + std::to_string(getpid()) + "-" + name;
}

inline void WriteScratch(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Removes the scratch file when the process ends.
struct ScratchFile {
    explicit ScratchFile(const char* name) : path(ScratchPath(name)) {}
    ~ScratchFile() { unlink(path.c_str()); }
    std::string path;
};

}  // namespace fuzzing
