// ZIP archives on zlib: Deflate entries under flat names, DOS date and time, UTF-8 names flagged
// (general-purpose bit 11) when they are not plain ASCII. No ZIP64: the writer refuses an archive
// or entry beyond the 32-bit limits with Error::TooLarge, the reader refuses ZIP64 records with
// Error::Unsupported. Data is streamed through fixed buffers, so memory does not grow with entry
// size. The reader takes Stored and Deflate entries, with or without data descriptors, and returns
// names as their bytes (UTF-8 for archives written here).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {
class File;
}

namespace zip {

enum class Error {
    None,
    OpenFailed,   // the archive or a source file cannot be opened
    NotZip,       // no end-of-central-directory record
    Damaged,      // a header, length or offset that does not fit the archive
    Unsupported,  // encryption, a method other than Stored/Deflate, ZIP64
    CrcMismatch,
    SizeMismatch,
    UnsafeName,  // a drive, a leading separator, "..", or a separator when extracting into a folder
    WriteFailed,
    TooLarge,  // beyond the 32-bit limits
    NotFound,
    Cancelled,
};
const char* ErrorText(Error e);

struct DosDateTime {
    uint16_t time = 0;
    uint16_t date = 0x21;  // 1980-01-01
};
// Local time fields to DOS format (seconds are stored halved).
DosDateTime MakeDosDateTime(int year, int month, int day, int hour, int minute, int second);
// A file's modification time as the local DOS date and time; nullopt when it cannot be read.
std::optional<DosDateTime> FileDosDateTime(const std::string& path);
// Sets a file's modification time from a DOS date and time (local time).
bool SetFileDosDateTime(const std::string& path, DosDateTime when);
// The same through a file open for writing, after its last write: no second open of the path.
bool SetFileDosDateTime(fs::File& file, DosDateTime when);

struct EntryInfo {
    std::string name;  // UTF-8
    uint16_t flags = 0;
    uint16_t method = 0;  // 0 stored, 8 deflate
    DosDateTime modified;
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t localHeaderOffset = 0;  // relative to the archive start
};

class Reader {
public:
    Reader();
    ~Reader();
    Reader(Reader&&) noexcept;
    Reader& operator=(Reader&&) noexcept;

    // Opens an archive that lies in [offset, offset + length) of a larger file; length defaults to
    // the rest of the file. Reads and checks the central directory.
    Error Open(const std::string& path, uint64_t offset = 0, std::optional<uint64_t> length = {});
    void Close();

    const std::vector<EntryInfo>& Entries() const;
    const EntryInfo* Find(std::string_view name) const;  // exact name

    // Extracts to exactly this path (the caller chose it). Checks sizes and CRC-32; a failed
    // extraction removes the partial file. The file's time is left to the caller
    // (SetFileDosDateTime with entry.modified).
    Error ExtractToFile(const EntryInfo& entry, const std::string& targetPath);
    // Writes the entry's data into a file the caller opened (and closes, and removes on failure),
    // so that it can do more through the same handle, such as setting the time.
    Error ExtractTo(const EntryInfo& entry, fs::File& out);
    // Extracts every entry into folder/<name>, replacing files; refuses unsafe names before writing
    // anything.
    Error ExtractAll(const std::string& folder);
    // Reads an entry into memory; refuses entries larger than maxSize.
    Error ReadToString(const EntryInfo& entry, std::string& out, size_t maxSize = 64u << 20);

    // The name of the entry the last failed call was about (empty when none), for messages.
    const std::string& ErrorEntry() const;

    // Progress in bytes of uncompressed data written by the current call, and a cancel poll.
    std::function<bool(uint64_t done)> onProgress;  // return false to cancel

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes an archive into an open file at its current position (a package appends its archives to
// the engine image). Entries are written in the order they are added, every one Deflate-compressed.
// Compression can run on several threads (0 = one per processor); the bytes written do not depend
// on the thread count (see BlockDeflate.h).
//
// A failed AddFile/AddBytes (source unreadable, too large, cancelled, unsafe name) leaves no trace:
// the entry is dropped and the caller may retry it or go on. A failure to write the output (or the
// archive outgrowing 4 GiB) is final and is returned by every later call, possibly by a later
// call than the one whose data failed, since blocks are written once compressed.
class Writer {
public:
    explicit Writer(fs::File& out, unsigned threads = 1, int level = 6);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Error AddFile(std::string_view name, const std::string& sourcePath, DosDateTime modified);
    Error AddBytes(std::string_view name, std::string_view data, DosDateTime modified);
    // Writes the central directory and ends the output file there; the archive's length is
    // BytesWritten() afterwards.
    Error Finish();
    uint64_t BytesWritten() const;

    std::function<bool(uint64_t done)> onProgress;  // uncompressed bytes consumed; false cancels

private:
    Error CheckNewEntry(std::string_view name) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True when name is safe to extract into a folder: not empty, no drive, no leading separator, no
// ".." component, no separator at all (archives here are flat).
bool IsSafeFlatName(std::string_view name);

}  // namespace zip
