// zlib's crc32 for the programs every package carries: the same function through zip::Crc32, whose
// tables are computed when first used. Defined in the program itself, it is found before zlib's
// archive member, which is then not linked with its 5 KB of precomputed tables (zlib's inflate
// calls crc32 too, for gzip streams, and gets this one).
#include <zlib.h>

#include "shared/zip/Crc32.h"

extern "C" uLong ZEXPORT crc32(uLong crc, const Bytef* buf, uInt len) {
    if (!buf) return 0;
    return zip::Crc32(static_cast<uint32_t>(crc), buf, len);
}
