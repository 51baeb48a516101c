#include "shared/zip/Crc32.h"

namespace zip {
namespace {

// Four tables for reading four bytes per step ("slicing by four"): t[0][b] is the CRC register
// after byte b, t[k][b] the same followed by k zero bytes.
struct Tables {
    uint32_t t[4][256];
};

// Made on the first call and kept for the life of the process, on the heap: a zero-filled array
// here would still take its 4 KB in the program file where the compiler puts each variable in a
// section of its own. Callers use it from one thread.
const Tables& GetTables() {
    static Tables* tables = nullptr;
    if (!tables) {
        tables = new Tables;
        auto& t = tables->t;
        for (uint32_t b = 0; b < 256; ++b) {
            uint32_t c = b;
            for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][b] = c;
        }
        for (uint32_t b = 0; b < 256; ++b)
            for (int k = 1; k < 4; ++k) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
    }
    return *tables;
}

}  // namespace

uint32_t Crc32(uint32_t crc, const unsigned char* data, size_t size) {
    const auto& t = GetTables().t;
    uint32_t c = ~crc;
    for (; size >= 4; size -= 4, data += 4) {
        c ^= data[0] | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
        c = t[3][c & 0xFF] ^ t[2][(c >> 8) & 0xFF] ^ t[1][(c >> 16) & 0xFF] ^ t[0][c >> 24];
    }
    for (; size; --size, ++data) c = t[0][(c ^ *data) & 0xFF] ^ (c >> 8);
    return ~c;
}

}  // namespace zip
