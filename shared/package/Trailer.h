// The package trailer: after the engine image, the data archive and the setup archive come the
// marker "ZYX" and the setup archive's length N as ten ASCII digits (zero-padded). Bytes appended
// later (a signature) may follow and are skipped by the scan.
//
//   [engine image][data archive][setup archive: N bytes]["ZYX"]["000000NNNN"][appended data...]
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fs { class File; }

namespace package {

inline constexpr uint64_t kTrailerSize = 13;
inline constexpr uint64_t kLowestMarkerOffset = 400000;

std::string MakeTrailer(uint32_t setupArchiveLength);

struct TrailerInfo {
    uint64_t markerOffset;   // where "ZYX" begins; the setup archive ends here
    int32_t setupLength;     // N
};

// Scans backwards from the file end for "ZYX" down to offset 400000 inclusive. Ten characters that
// do not form an integer count as 1, and a value of 1 is skipped. Empty when nothing is found.
std::optional<TrailerInfo> FindTrailer(fs::File& file);

}  // namespace package
