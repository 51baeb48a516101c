// The ZIP reader on any bytes: opening checks the central directory, every entry is read into
// memory and extracted to a file (sizes and CRC checked), and extracting the whole archive into a
// folder writes only flat names inside that folder.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shared/zip/Zip.h"
#include "tests/fuzz/FuzzFile.h"

namespace stdfs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::ScratchFile archivePath("archive.zip");
    static fuzzing::ScratchFile entryPath("entry.bin");
    static const std::string folder = fuzzing::ScratchPath("folder");
    fuzzing::WriteScratch(archivePath.path, data, size);

    zip::Reader reader;
    if (reader.Open(archivePath.path) != zip::Error::None) return 0;
    size_t count = 0;
    for (const zip::EntryInfo& entry : reader.Entries()) {
        if (++count > 64) break;
        std::string bytes;
        if (reader.ReadToString(entry, bytes, 1u << 20) == zip::Error::None && bytes.size() != entry.uncompressedSize)
            std::abort();
        if (reader.ExtractToFile(entry, entryPath.path) == zip::Error::None &&
            stdfs::file_size(entryPath.path) != entry.uncompressedSize)
            std::abort();
    }

    stdfs::remove_all(folder);
    stdfs::create_directory(folder);
    zip::Error all = reader.ExtractAll(folder);
    for (const auto& written : stdfs::recursive_directory_iterator(folder)) {
        // Nothing below a subfolder, nothing under a name the archive does not hold as a safe one.
        const std::string name = written.path().filename().string();
        if (written.path().parent_path() != stdfs::path(folder) || !zip::IsSafeFlatName(name) || !reader.Find(name))
            std::abort();
    }
    if (all == zip::Error::UnsafeName && !stdfs::is_empty(folder)) std::abort();
    stdfs::remove_all(folder);
    return 0;
}
