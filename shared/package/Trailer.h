// The package trailer: after the engine image, the data archive and the setup archive come the
// marker "ZYX" and the setup archive's length N as ten ASCII digits (zero-padded). Bytes appended
// later (a signature) may follow and are skipped by the scan.
//
//   [engine image][data archive][setup archive: N bytes]["ZYX"]["000000NNNN"][appended data...]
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

// Scans backwards from the file end for "ZYX" down to offset 400000 inclusive. Ten characters that
// do not form an integer count as 1, and a value of 1 is skipped. Empty when nothing is found (or
// the file cannot be read). Any other value ends the scan, even 0 or a negative one: check the
// result with SetupArchiveStart. Leaves the file position undefined.
std::optional<TrailerInfo> FindTrailer(fs::File& file);

// Where the setup archive begins (markerOffset - N), or empty when N is not a length that fits
// before the marker (zero, negative, or larger than the marker's offset).
std::optional<uint64_t> SetupArchiveStart(const TrailerInfo& trailer);

}  // namespace package
