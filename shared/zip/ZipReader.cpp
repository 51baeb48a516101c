// The archive reader. Nothing read from the archive is trusted: every length and offset is checked
// against the archive's bounds before use, each local header must agree with its central record,
// and data is inflated in fixed chunks with its size bounded by the recorded size and its CRC-32
// checked at the end.
#include <zlib.h>
#include <algorithm>
#include <cstring>

#include "shared/fs/FileIo.h"
#include "shared/zip/Zip.h"
#include "shared/zip/ZipFormat.h"

namespace zip {
namespace {

using namespace format;

// Sizes the read and inflate buffers; Peek reads twice this much at a time.
constexpr size_t kChunk = 128 * 1024;

#ifdef _WIN32
// ExtractAll appends this to a folder that does not already end in a separator.
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

using Sink = std::function<bool(const unsigned char* data, size_t size)>;

}  // namespace

// Holds all reader state; Close replaces the whole object, which drops the file, buffers, index
// and inflater together.
struct Reader::Impl {
    fs::File file;
    uint64_t base = 0;             // archive start in the file
    uint64_t length = 0;           // archive length
    // Taken from the end record; every entry's header and data must end before it.
    uint64_t directoryOffset = 0;  // entry data must end before this
    std::vector<EntryInfo> entries;
    // Rebuilt whenever its size differs from entries, so it is empty after Open until the first
    // Find.
    std::vector<uint32_t> byName;  // entry indices sorted by name, built by the first Find
    std::string errorEntry;

    // A window over the archive for reading the central directory in few calls.
    std::vector<unsigned char> window;
    uint64_t windowStart = 0;

    // Buffers and inflate state kept across entries: many small entries would otherwise cost an
    // allocation round trip each.
    std::vector<unsigned char> in, out;
    z_stream inflater{};
    // Set only after inflateInit2 succeeds, so the destructor ends only a stream that was
    // initialised.
    bool inflaterReady = false;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (inflaterReady) inflateEnd(&inflater);
    }

    bool ReadAt(uint64_t offset, void* buffer, size_t size) {
        // Written as a subtraction so that offset + size cannot overflow: with length 100, offset
        // 90 and size 20, 20 > 10 refuses the read.
        if (offset > length || size > length - offset) return false;
        return file.Seek(base + offset) && file.ReadExact(buffer, size);
    }

    // Returns `size` (at most kChunk) bytes at offset through the window, or nullptr past the end.
    const unsigned char* Peek(uint64_t offset, size_t size) {
        if (offset > length || size > length - offset) return nullptr;
        // Reads again only when the requested range is not wholly inside the current window.
        if (offset < windowStart || offset + size > windowStart + window.size()) {
            // The request is at most kChunk and fits in the archive, so a fill of twice that, or
            // the rest of the archive, always holds it.
            size_t fill = static_cast<size_t>(std::min<uint64_t>(2 * kChunk, length - offset));
            window.resize(fill);
            windowStart = offset;
            if (!ReadAt(offset, window.data(), fill)) {
                // An empty window with the new start fails every later containment test, so the
                // next call reads again and stale bytes are never returned.
                window.clear();
                return nullptr;
            }
        }
        return window.data() + (offset - windowStart);
    }

    Error FindEndRecord(uint64_t& endOffset) {
        // The end record lies within the last 22 bytes plus the largest possible comment of the
        // archive.
        size_t tail = static_cast<size_t>(std::min<uint64_t>(length, kEndRecordSize + kMaxCommentSize));
        // An archive shorter than 22 bytes cannot hold an end record.
        if (tail < kEndRecordSize) return Error::NotZip;
        std::vector<unsigned char> buffer(tail);
        uint64_t tailStart = length - tail;
        if (!ReadAt(tailStart, buffer.data(), tail)) return Error::OpenFailed;
        // Scans backwards, so the candidate nearest the end wins, and its comment length must fit
        // in the bytes after it. With tail 100 and i 78, only a comment length of 0 is accepted.
        for (size_t i = tail - kEndRecordSize + 1; i-- > 0;) {
            const unsigned char* p = buffer.data() + i;
            if (Get32(p) == kEndSignature && Get16(p + 20) <= tail - kEndRecordSize - i) {
                endOffset = tailStart + i;
                return Error::None;
            }
        }
        return Error::NotZip;
    }

    Error ReadDirectory() {
        uint64_t endOffset = 0;
        if (Error e = FindEndRecord(endOffset); e != Error::None) return e;
        unsigned char end[kEndRecordSize];
        if (!ReadAt(endOffset, end, sizeof end)) return Error::Damaged;
        unsigned char locator[4];
        // A ZIP64 locator sits directly before the end record; if reading it fails, the check is
        // skipped.
        if (endOffset >= kZip64LocatorSize && ReadAt(endOffset - kZip64LocatorSize, locator, 4) &&
            Get32(locator) == kZip64LocatorSignature) {
            return Error::Unsupported;
        }
        uint16_t disk = Get16(end + 4), directoryDisk = Get16(end + 6);
        uint16_t countHere = Get16(end + 8), count = Get16(end + 10);
        uint32_t directorySize = Get32(end + 12), offset = Get32(end + 16);
        // Nonzero disk numbers or differing counts belong to archives split over several disks.
        if (disk != 0 || directoryDisk != 0 || countHere != count) return Error::Unsupported;  // split archives
        // All-ones values mean the real ones are in ZIP64 records.
        if (count == 0xFFFF || directorySize == 0xFFFFFFFF || offset == 0xFFFFFFFF) return Error::Unsupported;
        if (uint64_t{offset} + directorySize > endOffset) return Error::Damaged;
        // Each central header takes at least 46 bytes, so a count that cannot fit in the directory
        // size is refused before reserving.
        if (uint64_t{count} * kCentralHeaderSize > directorySize) return Error::Damaged;
        directoryOffset = offset;

        entries.reserve(count);
        uint64_t pos = offset, directoryEnd = uint64_t{offset} + directorySize;
        for (uint16_t i = 0; i < count; ++i) {
            // Checks that the fixed header fits inside the directory before peeking at it.
            const unsigned char* h = pos + kCentralHeaderSize <= directoryEnd ? Peek(pos, kCentralHeaderSize) : nullptr;
            if (!h || Get32(h) != kCentralSignature) return Error::Damaged;
            EntryInfo e;
            e.flags = Get16(h + 8);
            e.method = Get16(h + 10);
            e.modified.time = Get16(h + 12);
            e.modified.date = Get16(h + 14);
            e.crc32 = Get32(h + 16);
            e.compressedSize = Get32(h + 20);
            e.uncompressedSize = Get32(h + 24);
            uint16_t nameSize = Get16(h + 28);
            // The name, extra field and comment lengths together; only the name is kept, and the
            // other two are skipped.
            uint64_t variable = uint64_t{nameSize} + Get16(h + 30) + Get16(h + 32);
            e.localHeaderOffset = Get32(h + 42);
            pos += kCentralHeaderSize;
            if (pos + variable > directoryEnd) return Error::Damaged;
            const unsigned char* name = Peek(pos, nameSize);
            if (!name) return Error::Damaged;
            e.name.assign(reinterpret_cast<const char*>(name), nameSize);
            pos += variable;

            // Set before the checks so that a failure names this entry; cleared once every entry
            // has passed.
            errorEntry = e.name;
            if (e.flags & (kFlagEncrypted | kFlagStrongEncryption)) return Error::Unsupported;
            if (e.method != kMethodStored && e.method != kMethodDeflate) return Error::Unsupported;
            if (e.compressedSize == 0xFFFFFFFF || e.uncompressedSize == 0xFFFFFFFF ||
                e.localHeaderOffset == 0xFFFFFFFF) {
                return Error::Unsupported;
            }
            // Uses the central name size; DataStart checks again with the local header's extra
            // field once that is known.
            if (uint64_t{e.localHeaderOffset} + kLocalHeaderSize + nameSize + e.compressedSize > directoryOffset) {
                return Error::Damaged;
            }
            // Stored data is not compressed, so both sizes must match.
            if (e.method == kMethodStored && e.compressedSize != e.uncompressedSize) return Error::Damaged;
            entries.push_back(std::move(e));
        }
        errorEntry.clear();
        // Frees the window's memory, since it is only needed while the directory is read.
        window = {};
        return Error::None;
    }

    // Checks the local header against the central record; returns where the data starts.
    Error DataStart(const EntryInfo& e, uint64_t& dataStart) {
        unsigned char h[kLocalHeaderSize];
        if (!ReadAt(e.localHeaderOffset, h, sizeof h) || Get32(h) != kLocalSignature) return Error::Damaged;
        uint16_t flags = Get16(h + 6);
        if (flags & (kFlagEncrypted | kFlagStrongEncryption)) return Error::Unsupported;
        if (Get16(h + 8) != e.method) return Error::Damaged;
        // All-ones sizes in the local header mean ZIP64 fields.
        if (Get32(h + 18) == 0xFFFFFFFF || Get32(h + 22) == 0xFFFFFFFF) return Error::Unsupported;  // ZIP64 fields
        // With a data descriptor the local fields may be zero, with the real values after the
        // data; the central values are the ones used.
        auto agrees = [&](uint32_t local, uint32_t central) {
            return local == central || ((flags & kFlagDataDescriptor) && local == 0);
        };
        if (!agrees(Get32(h + 14), e.crc32) || !agrees(Get32(h + 18), e.compressedSize) ||
            !agrees(Get32(h + 22), e.uncompressedSize)) {
            return Error::Damaged;
        }
        uint16_t nameSize = Get16(h + 26), extraSize = Get16(h + 28);
        if (nameSize != e.name.size()) return Error::Damaged;
        std::string name(nameSize, '\0');
        if (!ReadAt(e.localHeaderOffset + kLocalHeaderSize, name.data(), nameSize) || name != e.name) {
            return Error::Damaged;
        }
        // The local extra field may differ in length from the central one, so the data start is
        // computed from the local header.
        dataStart = uint64_t{e.localHeaderOffset} + kLocalHeaderSize + nameSize + extraSize;
        if (dataStart + e.compressedSize > directoryOffset) return Error::Damaged;
        return Error::None;
    }

    // Streams the entry's data to sink in chunks; checks size and CRC-32.
    Error Stream(const EntryInfo& e, const Sink& sink, const std::function<bool(uint64_t)>& onProgress) {
        uint64_t pos = 0;
        if (Error err = DataStart(e, pos); err != Error::None) return err;
        in.resize(kChunk);
        out.resize(kChunk);
        uint64_t inLeft = e.compressedSize, produced = 0;
        // zlib's starting CRC value, which the loop then extends chunk by chunk.
        uint32_t crc = static_cast<uint32_t>(crc32(0, nullptr, 0));

        auto deliver = [&](const unsigned char* data, size_t size) -> Error {
            // Caps output at the recorded size, so inflated data cannot grow beyond it; produced
            // never exceeds that size, so the subtraction cannot wrap.
            if (size > e.uncompressedSize - produced) return Error::SizeMismatch;
            crc = static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
            produced += size;
            if (!sink(data, size)) return Error::WriteFailed;
            if (onProgress && !onProgress(produced)) return Error::Cancelled;
            return Error::None;
        };

        if (e.method == kMethodStored) {
            while (inLeft > 0) {
                size_t n = static_cast<size_t>(std::min<uint64_t>(inLeft, kChunk));
                if (!ReadAt(pos, in.data(), n)) return Error::Damaged;
                pos += n;
                inLeft -= n;
                if (Error err = deliver(in.data(), n); err != Error::None) return err;
            }
        } else {
            // Raw Deflate (negative window bits) is initialised once per Impl and only reset for
            // each entry, which keeps the allocations.
            if (!inflaterReady && inflateInit2(&inflater, -15) != Z_OK) return Error::Damaged;
            inflaterReady = true;
            z_stream& z = inflater;
            inflateReset(&z);
            // Forces the first pass to read a chunk.
            z.avail_in = 0;
            int ret = Z_OK;
            while (ret != Z_STREAM_END) {
                if (z.avail_in == 0) {
                    // The stream still wants input after the recorded compressed bytes have all
                    // been read.
                    if (inLeft == 0) return Error::Damaged;  // the stream needs more than the recorded size
                    size_t n = static_cast<size_t>(std::min<uint64_t>(inLeft, kChunk));
                    if (!ReadAt(pos, in.data(), n)) return Error::Damaged;
                    pos += n;
                    inLeft -= n;
                    z.next_in = in.data();
                    z.avail_in = static_cast<uInt>(n);
                }
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                ret = inflate(&z, Z_NO_FLUSH);
                // Z_BUF_ERROR only means no progress was possible; the next pass supplies more
                // input.
                if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) return Error::Damaged;
                size_t made = out.size() - z.avail_out;
                if (made > 0) {
                    if (Error err = deliver(out.data(), made); err != Error::None) return err;
                }
            }
            // The stream ended before all recorded compressed bytes were used.
            if (inLeft != 0 || z.avail_in != 0) return Error::Damaged;  // data after the stream's end
        }
        // Catches output that stops short of the recorded size.
        if (produced != e.uncompressedSize) return Error::SizeMismatch;
        if (crc != e.crc32) return Error::CrcMismatch;
        return Error::None;
    }
};

Reader::Reader() : impl_(std::make_unique<Impl>()) {}
Reader::~Reader() = default;
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

Error Reader::Open(const std::string& path, uint64_t offset, std::optional<uint64_t> length) {
    // Starting from a fresh state means a failed Open leaves an empty reader.
    Close();
    Impl& d = *impl_;
    if (!d.file.Open(path, fs::File::Mode::Read)) return Error::OpenFailed;
    std::optional<uint64_t> size = d.file.Size();
    if (!size) return Error::OpenFailed;
    // The offset is checked first, so the subtraction for the length cannot wrap.
    if (offset > *size || (length && *length > *size - offset)) {
        Close();
        return Error::Damaged;
    }
    d.base = offset;
    d.length = length ? *length : *size - offset;
    Error e = d.ReadDirectory();
    if (e != Error::None) {
        // Close replaces the Impl, so the name is copied first and put back afterwards, which lets
        // ErrorEntry name the failing entry.
        std::string name = d.errorEntry;
        Close();
        impl_->errorEntry = name;
    }
    return e;
}

void Reader::Close() { impl_ = std::make_unique<Impl>(); }

const std::vector<EntryInfo>& Reader::Entries() const { return impl_->entries; }

// The install run looks up every entry by name: a search through a sorted index instead of the
// whole list keeps that from growing with the square of the entry count.
const EntryInfo* Reader::Find(std::string_view name) const {
    const std::vector<EntryInfo>& entries = impl_->entries;
    std::vector<uint32_t>& byName = impl_->byName;
    // A sorted index of positions; a tie-break by position makes equal names keep their archive
    // order.
    if (byName.size() != entries.size()) {
        byName.resize(entries.size());
        for (uint32_t i = 0; i < byName.size(); ++i) byName[i] = i;
        // Among equal names the first in the archive comes first.
        std::sort(byName.begin(), byName.end(), [&](uint32_t a, uint32_t b) {
            int order = entries[a].name.compare(entries[b].name);
            return order < 0 || (order == 0 && a < b);
        });
    }
    // Gives the first position whose name is not less than the one sought, which among duplicates
    // is the earliest entry.
    auto it = std::lower_bound(byName.begin(), byName.end(), name,
                               [&](uint32_t i, std::string_view n) { return entries[i].name < n; });
    if (it == byName.end() || entries[*it].name != name) return nullptr;
    return &entries[*it];
}

const std::string& Reader::ErrorEntry() const { return impl_->errorEntry; }

Error Reader::ExtractTo(const EntryInfo& entry, fs::File& out) {
    // Names the entry for any failure and is cleared only on success; a false return from Write
    // becomes WriteFailed.
    impl_->errorEntry = entry.name;
    Error e = impl_->Stream(
        entry, [&](const unsigned char* data, size_t size) { return out.Write(data, size); }, onProgress);
    if (e == Error::None) impl_->errorEntry.clear();
    return e;
}

Error Reader::ExtractToFile(const EntryInfo& entry, const std::string& targetPath) {
    fs::File out;
    if (!out.Open(targetPath, fs::File::Mode::CreateWrite)) {
        impl_->errorEntry = entry.name;
        return Error::WriteFailed;
    }
    Error e = ExtractTo(entry, out);
    // The file is closed before any removal, so the partial file is released first.
    out.Close();
    if (e != Error::None) fs::RemoveFile(targetPath);
    return e;
}

Error Reader::ExtractAll(const std::string& folder) {
    for (const EntryInfo& e : impl_->entries) {
        // Every name is checked before any file is written, so an unsafe archive writes nothing.
        if (!IsSafeFlatName(e.name)) {
            impl_->errorEntry = e.name;
            return Error::UnsafeName;
        }
    }
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += kSeparator;
    auto perEntry = onProgress;
    uint64_t before = 0;
    // Turns per-entry progress into a running total. With entries of 10 and 20 bytes, the second
    // reports 10 plus its own count. The wrapper refers to locals and is replaced before return.
    if (perEntry) onProgress = [&](uint64_t done) { return perEntry(before + done); };
    Error result = Error::None;
    for (const EntryInfo& e : impl_->entries) {
        result = ExtractToFile(e, prefix + e.name);
        if (result != Error::None) break;
        before += e.uncompressedSize;
    }
    onProgress = perEntry;
    return result;
}

Error Reader::ReadToString(const EntryInfo& entry, std::string& out, size_t maxSize) {
    out.clear();
    impl_->errorEntry = entry.name;
    // Checks the recorded size; Stream refuses more output than that, so out never grows past
    // maxSize.
    if (entry.uncompressedSize > maxSize) return Error::TooLarge;
    out.reserve(entry.uncompressedSize);
    Error e = impl_->Stream(
        entry,
        [&](const unsigned char* data, size_t size) {
            out.append(reinterpret_cast<const char*>(data), size);
            return true;
        },
        onProgress);
    if (e != Error::None) {
        // Partial data is dropped, so out is empty after any failure.
        out.clear();
        return e;
    }
    impl_->errorEntry.clear();
    return Error::None;
}

}  // namespace zip
