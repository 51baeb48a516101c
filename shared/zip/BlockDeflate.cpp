#include "shared/zip/BlockDeflate.h"

#include <zlib.h>

#include <cstddef>
#include <cstdlib>

namespace zip {
namespace {

// Each allocation carries its size in front, aligned as malloc aligns.
constexpr size_t kHeader = alignof(std::max_align_t);
constexpr size_t kMaxSpare = 8;  // one stream allocates five blocks

voidpf Allocate(voidpf memory, uInt items, uInt size) {
    return static_cast<StreamMemory*>(memory)->Allocate(size_t{items} * size);
}
void Release(voidpf memory, voidpf p) { static_cast<StreamMemory*>(memory)->Release(p); }

}  // namespace

StreamMemory::~StreamMemory() {
    for (void* p : spare_) std::free(p);
}

void* StreamMemory::Allocate(size_t size) {
    for (size_t i = 0; i < spare_.size(); ++i) {
        if (*static_cast<size_t*>(spare_[i]) != size) continue;
        void* p = spare_[i];
        spare_.erase(spare_.begin() + static_cast<std::ptrdiff_t>(i));
        return static_cast<char*>(p) + kHeader;
    }
    void* p = std::malloc(kHeader + size);
    if (!p) return nullptr;
    *static_cast<size_t*>(p) = size;
    return static_cast<char*>(p) + kHeader;
}

void StreamMemory::Release(void* p) {
    void* start = static_cast<char*>(p) - kHeader;
    if (spare_.size() < kMaxSpare)
        spare_.push_back(start);
    else
        std::free(start);
}

void CompressBlock(DeflateBlock& block) {
    block.failed = true;
    block.output.clear();
    block.crc = static_cast<uint32_t>(crc32(0, block.input.data(), static_cast<uInt>(block.input.size())));

    // A fresh stream per block: a reset stream may keep bytes of its earlier input beyond the
    // current data, which can change match choices at the block end and so the output bytes.
    z_stream z{};
    z.zalloc = Allocate;
    z.zfree = Release;
    z.opaque = &block.memory;
    if (deflateInit2(&z, block.level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    if (!block.dictionary.empty() &&
        deflateSetDictionary(&z, block.dictionary.data(), static_cast<uInt>(block.dictionary.size())) != Z_OK) {
        deflateEnd(&z);
        return;
    }
    block.output.resize(deflateBound(&z, static_cast<uLong>(block.input.size())) + 16);
    z.next_in = block.input.data();
    z.avail_in = static_cast<uInt>(block.input.size());
    const int flush = block.last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        size_t used = z.total_out;
        if (used == block.output.size()) block.output.resize(block.output.size() * 2);
        z.next_out = block.output.data() + used;
        z.avail_out = static_cast<uInt>(block.output.size() - used);
        int ret = deflate(&z, flush);
        if (ret == Z_STREAM_ERROR) break;
        bool complete = block.last ? ret == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0);
        if (complete) {
            block.output.resize(z.total_out);
            block.failed = false;
            break;
        }
    }
    deflateEnd(&z);
}

}  // namespace zip
