// The archive writer. The calling thread reads each source in blocks and hands them to the worker
// pool; finished blocks are written strictly in submission order, so the archive does not depend on
// the thread count. At most a few blocks per thread are in flight, which bounds memory.
//
// Each local header carries the real CRC and sizes (no data descriptors): an entry that fits one
// block has them before its header is written; a longer entry gets its header patched by seeking
// back once its last block is written.
#include <zlib.h>
#include <algorithm>
#include <deque>

#include "shared/fs/FileIo.h"
#include "shared/zip/BlockDeflate.h"
#include "shared/zip/WorkerPool.h"
#include "shared/zip/Zip.h"
#include "shared/zip/ZipFormat.h"

namespace zip {
namespace {

using namespace format;

using ReadFn = std::function<int64_t(unsigned char* buffer, size_t size)>;

struct Job {
    DeflateBlock block;
    size_t entry = 0;
    bool first = false;
    std::future<void> done;
};

uint16_t LevelFlags(int level) {
    if (level >= 8) return 2;  // maximum
    if (level == 2) return 4;  // fast
    if (level == 1) return 6;  // super fast
    return 0;
}

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Reads until the buffer is full or the source ends; -1 on a read error.
int64_t ReadFull(const ReadFn& read, unsigned char* buffer, size_t size) {
    size_t got = 0;
    while (got < size) {
        int64_t n = read(buffer + got, size - got);
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(got);
}

}  // namespace

struct Writer::Impl {
    fs::File& out;
    int level;
    size_t maxInFlight;
    WorkerPool pool;
    uint64_t start;         // archive start in the output file
    uint64_t written = 0;   // archive bytes written so far
    uint64_t consumed = 0;  // uncompressed bytes read from all sources
    std::vector<EntryInfo> entries;
    std::deque<std::shared_ptr<Job>> pending;
    std::vector<std::shared_ptr<Job>> spare;
    Error sticky = Error::None;  // an output failure: the archive cannot be completed

    // The entry whose blocks are being written.
    uint64_t currentCompressed = 0;
    uint64_t currentUncompressed = 0;
    bool currentNeedsPatch = false;

    Impl(fs::File& file, unsigned threads, int lvl)
        : out(file),
          level(lvl),
          maxInFlight(2 * std::max(1u, threads)),
          pool(threads > 1 ? threads : 0),
          start(file.Tell()) {}

    ~Impl() {
        for (auto& job : pending) job->done.wait();
    }

    bool WriteBytes(const void* data, size_t size) {
        if (sticky != Error::None) return false;
        if (!out.Write(data, size)) {
            sticky = Error::WriteFailed;
            return false;
        }
        written += size;
        return true;
    }

    void WriteLocalHeader(const EntryInfo& e) {
        unsigned char h[kLocalHeaderSize];
        unsigned char* p = Put32(h, kLocalSignature);
        p = Put16(p, kVersion20);
        p = Put16(p, e.flags);
        p = Put16(p, e.method);
        p = Put16(p, e.modified.time);
        p = Put16(p, e.modified.date);
        p = Put32(p, e.crc32);
        p = Put32(p, e.compressedSize);
        p = Put32(p, e.uncompressedSize);
        p = Put16(p, static_cast<uint16_t>(e.name.size()));
        Put16(p, 0);
        if (WriteBytes(h, sizeof h)) WriteBytes(e.name.data(), e.name.size());
    }

    void PatchLocalHeader(const EntryInfo& e) {
        unsigned char fields[12];
        Put32(Put32(Put32(fields, e.crc32), e.compressedSize), e.uncompressedSize);
        if (!out.Seek(start + e.localHeaderOffset + kLocalCrcOffset) || !out.Write(fields, sizeof fields) ||
            !out.Seek(start + written)) {
            sticky = Error::WriteFailed;
        }
    }

    // Writes one finished block; the entry's header goes first, its CRC and sizes complete at the end.
    void WriteBlock(Job& job) {
        if (sticky != Error::None) return;
        if (job.block.failed) {
            sticky = Error::WriteFailed;
            return;
        }
        EntryInfo& e = entries[job.entry];
        if (job.first) {
            if (written > kMax32) {
                sticky = Error::TooLarge;
                return;
            }
            e.localHeaderOffset = static_cast<uint32_t>(written);
            currentCompressed = currentUncompressed = 0;
            e.crc32 = 0;
            currentNeedsPatch = !job.block.last;
            if (job.block.last) {
                e.crc32 = job.block.crc;
                e.compressedSize = static_cast<uint32_t>(job.block.output.size());
                e.uncompressedSize = static_cast<uint32_t>(job.block.input.size());
            }
            WriteLocalHeader(e);
        }
        WriteBytes(job.block.output.data(), job.block.output.size());
        e.crc32 = job.first ? job.block.crc
                            : static_cast<uint32_t>(
                                  crc32_combine(e.crc32, job.block.crc, static_cast<z_off_t>(job.block.input.size())));
        currentCompressed += job.block.output.size();
        currentUncompressed += job.block.input.size();
        if (currentCompressed > kMax32 || currentUncompressed > kMax32) {
            sticky = Error::TooLarge;
            return;
        }
        if (job.block.last) {
            e.compressedSize = static_cast<uint32_t>(currentCompressed);
            e.uncompressedSize = static_cast<uint32_t>(currentUncompressed);
            if (currentNeedsPatch) PatchLocalHeader(e);
        }
    }

    void FlushFront() {
        std::shared_ptr<Job> job = std::move(pending.front());
        pending.pop_front();
        job->done.wait();
        WriteBlock(*job);
        if (spare.size() < maxInFlight) spare.push_back(std::move(job));
    }

    // Writes finished blocks in order; waits while too many are in flight, or for all of them.
    void Flush(bool all) {
        while (!pending.empty()) {
            bool ready = pending.front()->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (!all && !ready && pending.size() < maxInFlight) break;
            FlushFront();
        }
    }

    std::shared_ptr<Job> NewJob() {
        if (spare.empty()) return std::make_shared<Job>();
        std::shared_ptr<Job> job = std::move(spare.back());
        spare.pop_back();
        return job;
    }

    void Submit(std::shared_ptr<Job> job) {
        // A plain pointer: the job outlives its task (it stays in `pending` until waited for), and
        // a shared_ptr inside the task's state, which the job's future holds, would be a cycle.
        DeflateBlock* block = &job->block;
        job->done = pool.Submit([block] { CompressBlock(*block); });
        pending.push_back(std::move(job));
        Flush(false);
    }

    // Drops the entry being added: its blocks so far are written, then the output goes back to its
    // header so the next entry overwrites it.
    Error Abandon(size_t index, Error why) {
        Flush(true);
        EntryInfo& e = entries[index];
        bool headerWritten = e.localHeaderOffset != UINT32_MAX;
        if (headerWritten && sticky == Error::None) {
            written = e.localHeaderOffset;
            if (!out.Seek(start + written)) sticky = Error::WriteFailed;
        }
        entries.pop_back();
        return why;
    }

    Error Add(std::string_view name, DosDateTime modified, const ReadFn& read,
              const std::function<bool(uint64_t)>& onProgress) {
        size_t index = entries.size();
        EntryInfo info;
        info.name = std::string(name);
        info.flags = static_cast<uint16_t>(LevelFlags(level) | (IsAscii(name) ? 0 : kFlagUtf8));
        info.method = kMethodDeflate;
        info.modified = modified;
        info.localHeaderOffset = UINT32_MAX;  // set when the first block is written
        entries.push_back(std::move(info));

        std::shared_ptr<Job> held;  // read but not yet submitted: only the next read tells if it is last
        uint64_t entrySize = 0;
        for (bool first = true;; first = false) {
            std::shared_ptr<Job> job = NewJob();
            job->block.input.resize(kBlockSize);
            int64_t got = ReadFull(read, job->block.input.data(), kBlockSize);
            if (got < 0) return Abandon(index, Error::OpenFailed);
            job->block.input.resize(static_cast<size_t>(got));
            entrySize += static_cast<uint64_t>(got);
            consumed += static_cast<uint64_t>(got);
            if (entrySize > kMax32) return Abandon(index, Error::TooLarge);
            if (onProgress && got > 0 && !onProgress(consumed)) return Abandon(index, Error::Cancelled);

            if (held && got == 0) {
                spare.push_back(std::move(job));
                held->block.last = true;
                Submit(std::move(held));
                break;
            }
            job->entry = index;
            job->first = first;
            job->block.level = level;
            job->block.last = false;
            job->block.dictionary.clear();
            if (held) {
                const auto& previous = held->block.input;
                job->block.dictionary.assign(previous.end() - std::min(previous.size(), kDictionarySize),
                                             previous.end());
                Submit(std::move(held));
            }
            if (static_cast<size_t>(got) < kBlockSize) {
                job->block.last = true;
                Submit(std::move(job));
                break;
            }
            held = std::move(job);
        }
        return sticky;
    }

    Error Finish() {
        Flush(true);
        if (sticky != Error::None) return sticky;
        uint64_t directoryOffset = written;
        for (const EntryInfo& e : entries) {
            unsigned char h[kCentralHeaderSize];
            unsigned char* p = Put32(h, kCentralSignature);
            p = Put16(p, kMadeByWindows);
            p = Put16(p, kVersion20);
            p = Put16(p, e.flags);
            p = Put16(p, e.method);
            p = Put16(p, e.modified.time);
            p = Put16(p, e.modified.date);
            p = Put32(p, e.crc32);
            p = Put32(p, e.compressedSize);
            p = Put32(p, e.uncompressedSize);
            p = Put16(p, static_cast<uint16_t>(e.name.size()));
            p = Put16(p, 0);  // extra
            p = Put16(p, 0);  // comment
            p = Put16(p, 0);  // disk
            p = Put16(p, 0);  // internal attributes
            p = Put32(p, kDosArchiveAttribute);
            Put32(p, e.localHeaderOffset);
            if (!WriteBytes(h, sizeof h) || !WriteBytes(e.name.data(), e.name.size())) return sticky;
        }
        uint64_t directorySize = written - directoryOffset;
        if (directoryOffset > kMax32 || directorySize > kMax32) return sticky = Error::TooLarge;

        unsigned char end[kEndRecordSize];
        unsigned char* p = Put32(end, kEndSignature);
        p = Put16(p, 0);
        p = Put16(p, 0);
        p = Put16(p, static_cast<uint16_t>(entries.size()));
        p = Put16(p, static_cast<uint16_t>(entries.size()));
        p = Put32(p, static_cast<uint32_t>(directorySize));
        p = Put32(p, static_cast<uint32_t>(directoryOffset));
        Put16(p, 0);
        if (!WriteBytes(end, sizeof end)) return sticky;
        // Entries abandoned for a retry may have left bytes beyond the archive's end.
        auto size = out.Size();
        if (size && *size > start + written && !out.Truncate()) return sticky = Error::WriteFailed;
        return Error::None;
    }
};

Writer::Writer(fs::File& out, unsigned threads, int level)
    : impl_(std::make_unique<Impl>(out, threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : threads,
                                   level)) {}

Writer::~Writer() = default;

Error Writer::AddFile(std::string_view name, const std::string& sourcePath, DosDateTime modified) {
    if (Error e = CheckNewEntry(name); e != Error::None) return e;
    fs::File source;
    if (!source.Open(sourcePath, fs::File::Mode::Read)) return Error::OpenFailed;
    return impl_->Add(
        name, modified, [&](unsigned char* b, size_t n) { return source.Read(b, n); }, onProgress);
}

Error Writer::AddBytes(std::string_view name, std::string_view data, DosDateTime modified) {
    if (Error e = CheckNewEntry(name); e != Error::None) return e;
    size_t offset = 0;
    auto read = [&](unsigned char* b, size_t n) {
        size_t take = std::min(n, data.size() - offset);
        std::copy_n(data.data() + offset, take, b);
        offset += take;
        return static_cast<int64_t>(take);
    };
    return impl_->Add(name, modified, read, onProgress);
}

Error Writer::CheckNewEntry(std::string_view name) const {
    if (impl_->sticky != Error::None) return impl_->sticky;
    if (!IsSafeFlatName(name)) return Error::UnsafeName;
    if (name.size() > 0xFFFF || impl_->entries.size() >= kMaxEntries) return Error::TooLarge;
    return Error::None;
}

Error Writer::Finish() { return impl_->Finish(); }

uint64_t Writer::BytesWritten() const { return impl_->written; }

}  // namespace zip
