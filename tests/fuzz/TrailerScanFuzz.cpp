// The trailer scan on any package end: the input's first 512 bytes stand at the start of the file
// (where a PE header names the certificate table), the rest at its end, after 400000 bytes of
// zeros (written sparse). A trailer found lies at or above the lowest marker offset, inside the
// file, and below the certificate table of a signed image; the setup archive it names lies before
// the marker.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "shared/fs/FileIo.h"
#include "shared/package/Trailer.h"
#include "tests/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::ScratchFile package("package.exe");
    const size_t headSize = std::min<size_t>(size, 512);
    const uint64_t length = package::kLowestMarkerOffset + (size - headSize);
    int fd = open(package.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    bool written = pwrite(fd, data, headSize, 0) == static_cast<ssize_t>(headSize) &&
                   pwrite(fd, data + headSize, size - headSize, package::kLowestMarkerOffset) ==
                       static_cast<ssize_t>(size - headSize) &&
                   ftruncate(fd, static_cast<off_t>(length)) == 0;
    close(fd);
    if (!written) std::abort();

    fs::File file;
    if (!file.Open(package.path, fs::File::Mode::Read)) std::abort();
    std::optional<uint64_t> certificates = package::CertificateTableOffset(file);
    if (certificates && *certificates > length) std::abort();
    std::optional<package::TrailerInfo> trailer = package::FindTrailer(file);
    if (!trailer) return 0;
    const uint64_t end = trailer->markerOffset + package::kTrailerSize;
    if (trailer->markerOffset < package::kLowestMarkerOffset || end > length) std::abort();
    if (certificates && end > *certificates) std::abort();
    std::optional<uint64_t> start = package::SetupArchiveStart(*trailer);
    if (start && (*start >= trailer->markerOffset || trailer->setupLength <= 0)) std::abort();
    return 0;
}
