// Harnesses whose code under test reads a file: the input is written to one scratch file per
// process (in the system's temporary folder), replaced on every run and removed at exit.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzzing {

inline std::string ScratchPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/velmar-fuzz-" + std::to_string(getpid()) + "-" + name;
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
