// CRC-32 as ZIP and zlib define it (reflected polynomial 0xEDB88320, initial and final value
// inverted): Crc32(Crc32(0, a), b) is the CRC of a followed by b, and Crc32(0, empty) is 0.
// Its tables are computed on the first call instead of being stored in the program, which keeps
// 4 KB of constants out of the programs every package carries (see programs/LeanZlibCrc_win.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zip {

uint32_t Crc32(uint32_t crc, const unsigned char* data, size_t size);

}  // namespace zip
