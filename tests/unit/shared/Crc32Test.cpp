// zip::Crc32 computes what zlib's crc32 computes, for every length and alignment its four-byte steps
// and its byte tail meet, and in pieces as in one call.
#include <zlib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/zip/Crc32.h"

namespace {

// Pseudo-random bytes come from a fixed linear congruential step, using the top byte of each
// state. Every call therefore returns the same sequence and a failure can be reproduced.
std::vector<unsigned char> Bytes(size_t size) {
    std::vector<unsigned char> bytes(size);
    uint32_t x = 12345;
    for (auto& b : bytes) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
    return bytes;
}

// zlib's crc32 takes a uInt length; every size used here fits in it.
uint32_t ZlibCrc(uint32_t crc, const unsigned char* data, size_t size) {
    return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}

TEST(Crc32, KnownValues) {
    const std::string check = "123456789";
    // 0xCBF43926 is the standard CRC-32 check value for "123456789".
    EXPECT_EQ(zip::Crc32(0, reinterpret_cast<const unsigned char*>(check.data()), check.size()), 0xCBF43926u);
    // Empty input must return the starting value unchanged, even with a null pointer.
    EXPECT_EQ(zip::Crc32(0, nullptr, 0), 0u);
    EXPECT_EQ(zip::Crc32(0x12345678u, nullptr, 0), 0x12345678u);
}

TEST(Crc32, AgreesWithZlibForEveryLengthAndAlignment) {
    // Eight spare bytes let the largest size start at offset 3 and still stay inside the buffer.
    const std::vector<unsigned char> bytes = Bytes(4096 + 8);
    for (size_t offset = 0; offset < 4; ++offset)
        for (size_t size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 63, 64, 65, 255, 256, 1000, 4096}) {
            const unsigned char* data = bytes.data() + offset;
            EXPECT_EQ(zip::Crc32(0, data, size), ZlibCrc(0, data, size)) << offset << " " << size;
            // A nonzero start value checks that the running CRC is carried in and not reset.
            EXPECT_EQ(zip::Crc32(0xDEADBEEFu, data, size), ZlibCrc(0xDEADBEEFu, data, size)) << offset << " " << size;
        }
}

TEST(Crc32, InPiecesAsInOneCall) {
    const std::vector<unsigned char> bytes = Bytes(97);
    const uint32_t whole = zip::Crc32(0, bytes.data(), bytes.size());
    // Split runs from 0 to 97 inclusive, so an empty first or second piece is covered. The first
    // piece's result is the start value of the second.
    for (size_t split = 0; split <= bytes.size(); ++split) {
        uint32_t crc = zip::Crc32(0, bytes.data(), split);
        EXPECT_EQ(zip::Crc32(crc, bytes.data() + split, bytes.size() - split), whole) << split;
    }
}

}  // namespace
