// SHA-256 (FIPS 180-4) for checking files that come from outside the package: the external data file
// and downloads. Streaming: feed any number of pieces, then take the digest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hash {

using Sha256Digest = std::array<uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void Update(const void* data, size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // The digest of everything fed so far; the object starts over afterwards.
    Sha256Digest Finish();

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> pending_;
    size_t pendingSize_ = 0;
    uint64_t totalBytes_ = 0;
};

// 64 lower-case hexadecimal digits.
std::string ToHex(const Sha256Digest& digest);
// 64 hexadecimal digits in either case; nullopt for anything else (other lengths, other characters).
std::optional<Sha256Digest> ParseSha256Hex(std::string_view text);
// Digest of one piece of memory, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
// Digest of a whole file, read in blocks; nullopt when it cannot be opened or read.
std::optional<Sha256Digest> Sha256OfFile(const std::string& path);

}  // namespace hash
