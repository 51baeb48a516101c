/*
 * Joins and splits paths, and extracts the setup archive at start-up: the trailer gives the
 * archive's start and marker offset, the bytes between them are copied into the temporary folder
 * as a zip file, and that file is unpacked there. Each failure returns its exit code at once.
 */
#include "engine/core/Extraction.h"

#include <vector>

#include "engine/core/Exit.h"
#include "shared/fs/FileIo.h"
#include "shared/package/Trailer.h"
#include "shared/zip/Zip.h"

namespace engine {

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != kPathSeparator) path += kPathSeparator;
    path += name;
    return path;
}

std::string FileNameOf(const std::string& path) {
    // Both separators count, so "C:\a/b.exe" gives "b.exe"; a path with neither is returned whole.
    size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string FolderOf(const std::string& path) {
    size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

int ExtractSetupArchive(const std::string& packagePath, const std::string& tempDir) {
    fs::File package;
    if (!package.Open(packagePath, fs::File::Mode::ReadShared)) return exitcode::kAccessDenied;
    std::optional<package::TrailerInfo> trailer = package::FindTrailer(package);
    if (!trailer) return exitcode::kCorrupted;

    // A length that is zero, negative or reaches before the file start cannot describe an archive.
    std::optional<uint64_t> start = package::SetupArchiveStart(*trailer);
    if (!start || !package.Seek(*start)) return exitcode::kExtractFailed;
    // The archive ends where the trailer's marker begins, so this is its byte count.
    uint64_t remaining = trailer->markerOffset - *start;

    std::string zipPath = JoinPath(tempDir, kSetupZipName);
    {
        fs::File out;
        if (!out.Open(zipPath, fs::File::Mode::CreateWrite)) return exitcode::kTempFolder;
        std::vector<char> block(kCopyBlockSize);
        for (;;) {
            size_t ask = remaining < kCopyBlockSize ? static_cast<size_t>(remaining) : kCopyBlockSize;
            int64_t got = ask == 0 ? 0 : package.Read(block.data(), ask);
            if (got < 0) return exitcode::kExtractFailed;
            if (got > 0 && !out.Write(block.data(), static_cast<size_t>(got))) return exitcode::kTempFolder;
            remaining -= static_cast<uint64_t>(got);
            // A short read ends the copy: a 5000-byte archive reads 2048, 2048, then 904. An exact
            // multiple of the block size ends on a pass that asks for 0 bytes.
            if (static_cast<size_t>(got) < kCopyBlockSize) break;
        }
    }
    package.Close();

    // The output file was closed on leaving its block, before the zip reader opens it.
    zip::Reader archive;
    if (archive.Open(zipPath) != zip::Error::None) return exitcode::kExtractFailed;
    if (archive.ExtractAll(tempDir) != zip::Error::None) return exitcode::kExtractFailed;
    return 0;
}

}  // namespace engine
