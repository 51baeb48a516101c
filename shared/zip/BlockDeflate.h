// Deflate in independent blocks so that several threads can compress one entry and the bytes do not
// depend on how many did. An entry's data is cut into blocks of kBlockSize (the last may be
// shorter); each block is compressed by a fresh raw Deflate stream primed with the previous 32 KiB
// of data as dictionary, and ends with a sync flush (an empty stored block, byte-aligned) except the
// entry's last block, which finishes the stream. Concatenated in order they form one valid Deflate
// stream. The CRC-32 of each block is combined in order with crc32_combine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zip {

inline constexpr size_t kBlockSize = size_t{1} << 20;
inline constexpr size_t kDictionarySize = 32768;

struct DeflateBlock {
    std::vector<unsigned char> input;       // the block's data (input.size() bytes)
    std::vector<unsigned char> dictionary;  // up to the last 32 KiB before the block; empty for the first
    bool last = false;
    int level = 6;

    std::vector<unsigned char> output;  // filled by CompressBlock
    uint32_t crc = 0;                   // CRC-32 of input
    bool failed = false;                // zlib refused (out of memory)
};

void CompressBlock(DeflateBlock& block);

}  // namespace zip
