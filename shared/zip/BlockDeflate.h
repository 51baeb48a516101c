// Deflate in independent blocks so that several threads can compress one entry and the bytes do not
// depend on how many did. An entry's data is cut into blocks of kBlockSize (the last may be
// shorter); each block is compressed by a fresh raw Deflate stream primed with the previous 32 KiB
// of data as dictionary, and ends with a sync flush (an empty stored block, byte-aligned) except the
// entry's last block, which finishes the stream. Concatenated in order they form one valid Deflate
// stream. The CRC-32 of each block is combined in order with crc32_combine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace zip {

inline constexpr size_t kBlockSize = size_t{1} << 20;
inline constexpr size_t kDictionarySize = 32768;

// Leaves the bytes a resize adds uninitialised: blocks are reused, and zeroing a whole block before
// a small file's few bytes are read over it would cost more than reading them.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
};
using ByteBuffer = std::vector<unsigned char, UninitialisedAllocator<unsigned char>>;

// zlib's allocations for one stream (its state, window, hash tables and pending buffer, about
// 270 KB at level 6), kept for the next block compressed through the same DeflateBlock. Allocated
// afresh for every block they cost more than compressing a small file does: page faults on new
// memory and handing it back to the system. Reuse cannot change the output: zlib never reads memory
// it has not written (it zeroes what its match search may read beyond the data).
class StreamMemory {
public:
    StreamMemory() = default;
    ~StreamMemory();
    StreamMemory(const StreamMemory&) = delete;
    StreamMemory& operator=(const StreamMemory&) = delete;

    void* Allocate(size_t size);
    void Release(void* p);

private:
    std::vector<void*> spare_;  // each begins with its size, see BlockDeflate.cpp
};

struct DeflateBlock {
    ByteBuffer input;                       // the block's data (input.size() bytes)
    std::vector<unsigned char> dictionary;  // up to the last 32 KiB before the block; empty for the first
    bool last = false;
    int level = 6;

    ByteBuffer output;    // filled by CompressBlock
    uint32_t crc = 0;     // CRC-32 of input
    bool failed = false;  // zlib refused (out of memory)

    StreamMemory memory;
};

void CompressBlock(DeflateBlock& block);

}  // namespace zip
