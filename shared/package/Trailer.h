// The package trailer: after the engine image, the data archive and the setup archive come the
// marker "ZYX" and the setup archive's length N as ten ASCII digits (zero-padded). Bytes appended
// later (a signature) may follow and are skipped by the scan.
//
//   [engine image][data archive][setup archive: N bytes]["ZYX"]["000000NNNN"][appended data...]
//
// A signed package ends in the PE certificate table, which the signature does not cover: anyone can
// add bytes inside it without breaking the signature. The scan therefore begins below the table,
// so such bytes can never stand for the trailer and send the engine to another archive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fs {
class File;
}

namespace package {

inline constexpr uint64_t kTrailerSize = 13;
inline constexpr uint64_t kLowestMarkerOffset = 400000;

// "ZYX" and the length as ten zero-padded digits; empty for a length the engine could not read
// back (above 2^31 - 1).
std::string MakeTrailer(uint32_t setupArchiveLength);

// The trailer's ten characters read as a text integer: an optional sign and decimal digits only,
// within the signed 32-bit range; anything else (spaces, hex, empty) is not a number.
std::optional<int32_t> ParseTrailerNumber(std::string_view digits);

struct TrailerInfo {
    uint64_t markerOffset;  // where "ZYX" begins; the setup archive ends here
    int32_t setupLength;    // N
};

// Where the PE certificate table begins: the file offset of the image's security data directory,
// when the file is a PE image (PE32 or PE32+) that has one lying wholly inside the file. Empty for
// anything else (an unsigned image, no PE image, a damaged header).
std::optional<uint64_t> CertificateTableOffset(fs::File& file);

// Scans backwards from the file end (or from below the certificate table of a signed package) for
// "ZYX" down to offset 400000 inclusive. Ten characters that
// do not form an integer count as 1, and a value of 1 is skipped. Empty when nothing is found (or
// the file cannot be read). Any other value ends the scan, even 0 or a negative one: check the
// result with SetupArchiveStart. Leaves the file position undefined.
std::optional<TrailerInfo> FindTrailer(fs::File& file);

// Where the setup archive begins (markerOffset - N), or empty when N is not a length that fits
// before the marker (zero, negative, or larger than the marker's offset).
std::optional<uint64_t> SetupArchiveStart(const TrailerInfo& trailer);

}  // namespace package
