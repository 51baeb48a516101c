// The trailer is written once by the builder and found by the engine by scanning backwards, so that
// data appended after the build (a signature) does not hide it.
#include "shared/package/Trailer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "shared/fs/FileIo.h"

namespace package {
namespace {

constexpr char kMarker[] = "ZYX";
constexpr size_t kMarkerSize = 3;
constexpr size_t kDigits = 10;
constexpr size_t kScanBlock = 64 * 1024;

}  // namespace

std::string MakeTrailer(uint32_t setupArchiveLength) {
    if (setupArchiveLength > static_cast<uint32_t>(INT32_MAX)) return {};
    std::string digits = std::to_string(setupArchiveLength);
    return std::string(kMarker) + std::string(kDigits - digits.size(), '0') + digits;
}

std::optional<int32_t> ParseTrailerNumber(std::string_view digits) {
    size_t i = 0;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
    if (i == digits.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
        value = value * 10 + (digits[i] - '0');
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<TrailerInfo> FindTrailer(fs::File& file) {
    std::optional<uint64_t> size = file.Size();
    if (!size || *size < kLowestMarkerOffset + kTrailerSize) return std::nullopt;

    // Positions are examined from the highest down, as one-byte steps would; the file is read in
    // blocks from the end, each with the two bytes that a marker starting at its top needs.
    std::vector<char> block(kScanBlock + kMarkerSize - 1);
    uint64_t top = *size - kTrailerSize;  // highest position still to examine
    for (;;) {
        uint64_t low = top >= kLowestMarkerOffset + kScanBlock - 1 ? top - (kScanBlock - 1) : kLowestMarkerOffset;
        size_t span = static_cast<size_t>(top - low) + kMarkerSize;
        if (!file.Seek(low) || !file.ReadExact(block.data(), span)) return std::nullopt;
        for (size_t i = static_cast<size_t>(top - low) + 1; i-- > 0;) {
            if (std::memcmp(block.data() + i, kMarker, kMarkerSize) != 0) continue;
            char digits[kDigits];
            if (!file.Seek(low + i + kMarkerSize) || !file.ReadExact(digits, kDigits)) return std::nullopt;
            std::optional<int32_t> n = ParseTrailerNumber(std::string_view(digits, kDigits));
            if (n && *n != 1) return TrailerInfo{low + i, *n};
        }
        if (low == kLowestMarkerOffset) return std::nullopt;
        top = low - 1;
    }
}

std::optional<uint64_t> SetupArchiveStart(const TrailerInfo& trailer) {
    if (trailer.setupLength <= 0 || static_cast<uint64_t>(trailer.setupLength) > trailer.markerOffset) {
        return std::nullopt;
    }
    return trailer.markerOffset - static_cast<uint64_t>(trailer.setupLength);
}

}  // namespace package
