// Helpers for the archive tests: deterministic contents, building archives in memory and patching
// their fields.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shared/fs/FileIo.h"
#include "shared/zip/Zip.h"
#include "shared/zip/ZipFormat.h"

namespace ziptest {

// size bytes that compress by about half: random words from a small vocabulary with random bytes.
inline std::string MixedData(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    static const char* words[] = {"alpha ", "install ", "folder ", "\r\n", "Velmar ", "0123456789 ", "zlib "};
    std::string out;
    out.reserve(size + 16);
    while (out.size() < size) {
        if (rng() % 4 == 0) {
            for (int i = 0; i < 8; ++i) out += static_cast<char>(rng());
        } else {
            out += words[rng() % 7];
        }
    }
    out.resize(size);
    return out;
}

struct Item {
    std::string name;
    std::string data;
};

inline const zip::DosDateTime kWhen = zip::MakeDosDateTime(2024, 5, 17, 13, 45, 30);

// Writes the items to path as one archive; returns the archive's bytes.
inline std::string WriteArchive(const std::string& path, const std::vector<Item>& items, unsigned threads = 1) {
    fs::File out;
    if (!out.Open(path, fs::File::Mode::CreateWrite)) return {};
    zip::Writer writer(out, threads);
    for (const Item& item : items) {
        if (writer.AddBytes(item.name, item.data, kWhen) != zip::Error::None) return {};
    }
    if (writer.Finish() != zip::Error::None) return {};
    out.Close();
    return fs::ReadWholeFile(path).value_or("");
}

// Replaces a file's content in place. Tests rewrite one file thousands of times, and truncating
// to zero makes some file systems flush every time.
inline bool Overwrite(const std::string& path, const std::string& bytes) {
    fs::File f;
    return f.Open(path, fs::File::Mode::ReadWrite) && f.Write(bytes.data(), bytes.size()) && f.Truncate();
}

// Offsets of the records of an archive without comment.
struct Layout {
    size_t end;                   // end-of-central-directory record
    size_t directory;             // first central header
    std::vector<size_t> central;  // each entry's central header
    std::vector<size_t> local;    // each entry's local header
};

inline Layout Parse(const std::string& archive) {
    auto p = [&](size_t at) { return reinterpret_cast<const unsigned char*>(archive.data()) + at; };
    Layout l{};
    l.end = archive.size() - zip::format::kEndRecordSize;
    l.directory = zip::format::Get32(p(l.end + 16));
    size_t pos = l.directory;
    for (uint16_t i = 0; i < zip::format::Get16(p(l.end + 10)); ++i) {
        l.central.push_back(pos);
        l.local.push_back(zip::format::Get32(p(pos + 42)));
        pos += zip::format::kCentralHeaderSize + zip::format::Get16(p(pos + 28)) + zip::format::Get16(p(pos + 30)) +
               zip::format::Get16(p(pos + 32));
    }
    return l;
}

inline void Put16(std::string& s, size_t at, uint16_t v) {
    zip::format::Put16(reinterpret_cast<unsigned char*>(s.data()) + at, v);
}
inline void Put32(std::string& s, size_t at, uint32_t v) {
    zip::format::Put32(reinterpret_cast<unsigned char*>(s.data()) + at, v);
}
inline uint32_t Get32(const std::string& s, size_t at) {
    return zip::format::Get32(reinterpret_cast<const unsigned char*>(s.data()) + at);
}

}  // namespace ziptest
