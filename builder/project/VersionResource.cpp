/*
 * Finds a version string in a PE file by walking its headers, section table and resource tree
 * through a ReadAt callback that fetches byte ranges, so one walk serves both a file on disk and
 * an image in memory. VersionTextFrom reads the headers, maps RVAs to file offsets through the
 * sections, reads the resource section and follows FindResourceDataEntry to the version data.
 * VersionTextFromInfo then parses that data's nested blocks with ReadBlock and Children. Every
 * field is read through Bytes, so a truncated or inconsistent value ends the walk with nullopt.
 */
#include "builder/project/VersionResource.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace project {

namespace {

constexpr uint32_t kVersionResourceType = 16;  // RT_VERSION
// Caps the resource section and the version data at 64 MiB each, so a large size field cannot make
// a read allocate more than that.
constexpr uint32_t kMaxResources = 64u << 20;  // larger resource sections are not read

// Little-endian reads that fail (nullopt) instead of reading past the end.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}
    size_t size() const { return data_.size(); }
    std::optional<uint32_t> U16(size_t at) const {
        // Uses a subtraction so an offset near the size_t maximum cannot wrap around; an offset of
        // size or size-1 fails.
        if (at > data_.size() || data_.size() - at < 2) return std::nullopt;
        return static_cast<uint32_t>(static_cast<uint8_t>(data_[at]) | static_cast<uint8_t>(data_[at + 1]) << 8);
    }
    std::optional<uint32_t> U32(size_t at) const {
        const auto low = U16(at), high = U16(at + 2);
        if (!low || !high) return std::nullopt;
        return *low | *high << 16;
    }
    std::string_view Slice(size_t at, size_t length) const {
        if (at > data_.size()) return {};
        return data_.substr(at, length);
    }

private:
    std::string_view data_;
};

struct Section {
    uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
};

std::optional<size_t> RvaToOffset(const std::vector<Section>& sections, uint32_t rva) {
    for (const Section& s : sections) {
        // A section covers the larger of its memory and file sizes, but only its first rawSize
        // bytes exist in the file. Example: address 0x1000, raw size 0x200, virtual size 0x800,
        // raw offset 0x400. RVA 0x1100 maps to 0x500, while RVA 0x1300 lies in the section but
        // gives nullopt.
        const uint32_t extent = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
        if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
            if (rva - s.virtualAddress >= s.rawSize) return std::nullopt;  // not in the file
            return static_cast<size_t>(s.rawOffset) + (rva - s.virtualAddress);
        }
    }
    return std::nullopt;
}

// The data entry reached by following the first entry (or the entry with the wanted id) of each
// level of the resource directory; offsets are relative to the resource section's start.
std::optional<size_t> FindResourceDataEntry(const Bytes& res) {
    // Each directory has a 16-byte header whose last two 16-bit fields count named and id entries;
    // the 8-byte entries follow it. The three levels are type, name and language.
    size_t directory = 0;
    for (int level = 0; level < 3; ++level) {
        const auto named = res.U16(directory + 12), ids = res.U16(directory + 14);
        if (!named || !ids) return std::nullopt;
        const size_t count = *named + *ids;
        std::optional<uint32_t> target;
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = directory + 16 + i * 8;
            const auto name = res.U32(entry), offset = res.U32(entry + 4);
            if (!name || !offset) return std::nullopt;
            // Level 0 takes the entry with the version type; levels 1 and 2 take their first
            // entry, whatever name or language it is.
            if (level > 0 || *name == kVersionResourceType) {
                target = *offset;
                break;
            }
        }
        if (!target) return std::nullopt;
        // The high bit of an entry's offset marks a subdirectory; the low 31 bits give the offset
        // from the section start.
        const bool subdirectory = (*target & 0x80000000u) != 0;
        const size_t next = *target & 0x7FFFFFFFu;
        if (level < 2) {
            if (!subdirectory || next <= directory) return std::nullopt;  // forward only: no loops
            directory = next;
        } else {
            return subdirectory ? std::nullopt : std::optional<size_t>(next);
        }
    }
    return std::nullopt;
}

// One block of a version resource: length, value length, type, key, value, children.
struct Block {
    // Value bytes lie in [valueAt, valueEnd) and children in [childrenAt, end), all as offsets
    // into the same buffer.
    std::string key;
    size_t valueAt = 0, valueEnd = 0;  // value bytes
    size_t childrenAt = 0, end = 0;
    bool text = false;
};

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
size_t Align4(size_t at) { return (at + 3) & ~size_t{3}; }

// Collects little-endian UTF-16 units up to a zero unit or end, then converts them; *after lands
// just past the terminator, or where reading stopped.
std::string ReadUtf16(const Bytes& data, size_t at, size_t end, size_t* after) {
    std::string units;
    while (at + 2 <= end) {
        const auto unit = data.U16(at);
        at += 2;
        if (!unit || *unit == 0) break;
        units.push_back(static_cast<char>(*unit & 0xFF));
        units.push_back(static_cast<char>(*unit >> 8));
    }
    if (after != nullptr) *after = at;
    return text::Utf16LeToUtf8(units);
}

std::optional<Block> ReadBlock(const Bytes& data, size_t at, size_t limit) {
    const auto length = data.U16(at), valueLength = data.U16(at + 2), type = data.U16(at + 4);
    // A block under 6 bytes cannot hold its own header, and a block running past its parent's
    // limit is refused.
    if (!length || !valueLength || !type || *length < 6 || at + *length > limit) return std::nullopt;
    Block block;
    block.end = at + *length;
    size_t afterKey = 0;
    block.key = ReadUtf16(data, at + 6, block.end, &afterKey);
    block.text = *type == 1;
    block.valueAt = Align4(afterKey);
    // Text values count UTF-16 units, so a value length of 6 means 12 bytes, while binary values
    // count bytes. The end is clamped to the block.
    const size_t valueBytes = block.text ? *valueLength * size_t{2} : *valueLength;
    block.valueEnd = std::min(block.valueAt + valueBytes, block.end);
    block.childrenAt = Align4(block.valueEnd);
    return block;
}

std::vector<Block> Children(const Bytes& data, const Block& parent) {
    std::vector<Block> children;
    // Six bytes are the least that hold a child's header. The first unreadable child ends the
    // list, and each next child starts on a 4-byte boundary.
    for (size_t at = parent.childrenAt; at + 6 <= parent.end;) {
        const std::optional<Block> child = ReadBlock(data, at, parent.end);
        if (!child) break;
        children.push_back(*child);
        at = Align4(child->end);
    }
    return children;
}

std::optional<std::string> VersionTextFromInfo(const Bytes& data, bool fileVersion) {
    const std::optional<Block> root = ReadBlock(data, 0, data.size());
    if (!root || root->key != "VS_VERSION_INFO") return std::nullopt;
    std::string firstTranslation;
    std::vector<Block> tables;
    for (const Block& child : Children(data, *root)) {
        if (child.key == "StringFileInfo") {
            for (const Block& table : Children(data, child)) tables.push_back(table);
        } else if (child.key == "VarFileInfo") {
            for (const Block& var : Children(data, child)) {
                // Language and code page form the string table key: 0x0409 and 0x04B0 give
                // "040904B0". The inner loop stops at the first Translation of a VarFileInfo
                // block.
                const auto language = data.U16(var.valueAt), codePage = data.U16(var.valueAt + 2);
                if (var.key == "Translation" && var.valueEnd >= var.valueAt + 4 && language && codePage) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "%04X%04X", *language, *codePage);
                    firstTranslation = hex;
                    break;
                }
            }
        }
    }
    if (tables.empty()) return std::nullopt;
    const Block* table = &tables.front();
    // Keys compare ignoring case; when none matches, the first table stays chosen.
    for (const Block& candidate : tables) {
        if (text::EqualsNoCase(candidate.key, firstTranslation)) {
            table = &candidate;
            break;
        }
    }
    const std::string_view wanted = fileVersion ? "FileVersion" : "ProductVersion";
    for (const Block& entry : Children(data, *table)) {
        // The first entry with the wanted key wins; its value is read as UTF-16 and trimmed.
        if (entry.key == wanted) return text::Trim(ReadUtf16(data, entry.valueAt, entry.valueEnd, nullptr));
    }
    return std::nullopt;
}

}  // namespace

// Reads length bytes at an offset of the file (fewer at its end).
using ReadAt = std::function<std::string(size_t at, size_t length)>;

std::optional<std::string> VersionTextFrom(const ReadAt& read, bool fileVersion) {
    constexpr size_t kHeaderBytes = 64 * 1024;  // DOS and PE headers and the section table
    // Headers are looked for only in the first 64 KiB; any field beyond it fails through Bytes and
    // gives nullopt.
    const std::string header = read(0, kHeaderBytes);
    const Bytes pe(header);
    if (header.substr(0, 2) != "MZ") return std::nullopt;
    const auto headerAt = pe.U32(0x3C);
    if (!headerAt || pe.Slice(*headerAt, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
    const size_t fileHeader = *headerAt + 4;
    // The file header follows the 4-byte signature: the section count is at +2, the optional
    // header size at +16, and the optional header starts after the file header's 20 bytes.
    const auto sectionCount = pe.U16(fileHeader + 2), optionalSize = pe.U16(fileHeader + 16);
    const size_t optional = fileHeader + 20;
    const auto magic = pe.U16(optional);
    if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B)) return std::nullopt;
    // Magic 0x10B (PE32) puts the data directories 96 bytes into the optional header, and 0x20B
    // (PE32+) puts them 112 bytes in; the directory count sits in the 4 bytes just before them.
    const size_t directories = optional + (*magic == 0x10B ? 96 : 112);
    const auto directoryCount = pe.U32(directories - 4);
    // The resource directory is entry 2 of 8-byte entries, so it lies at +16 and +20 and needs a
    // count of at least 3.
    if (!directoryCount || *directoryCount < 3) return std::nullopt;
    const auto resourceRva = pe.U32(directories + 16), resourceSize = pe.U32(directories + 20);
    if (!resourceRva || !resourceSize || *resourceRva == 0 || *resourceSize > kMaxResources) return std::nullopt;

    std::vector<Section> sections;
    for (size_t i = 0; i < *sectionCount; ++i) {
        // Section headers are 40 bytes each and start where the optional header's declared size
        // ends, not where the magic would place it.
        const size_t at = optional + *optionalSize + i * 40;
        const auto virtualSize = pe.U32(at + 8), address = pe.U32(at + 12), rawSize = pe.U32(at + 16),
                   rawOffset = pe.U32(at + 20);
        if (!virtualSize || !address || !rawSize || !rawOffset) return std::nullopt;
        sections.push_back({*address, *virtualSize, *rawSize, *rawOffset});
    }
    const std::optional<size_t> resourceAt = RvaToOffset(sections, *resourceRva);
    if (!resourceAt) return std::nullopt;
    const std::string resources = read(*resourceAt, *resourceSize);
    const Bytes res(resources);
    const std::optional<size_t> dataEntry = FindResourceDataEntry(res);
    if (!dataEntry) return std::nullopt;
    // A data entry holds an RVA and a size, and the RVA is mapped through the sections like the
    // directory's own.
    const auto dataRva = res.U32(*dataEntry), dataSize = res.U32(*dataEntry + 4);
    if (!dataRva || !dataSize || *dataSize > kMaxResources) return std::nullopt;
    const std::optional<size_t> dataAt = RvaToOffset(sections, *dataRva);
    if (!dataAt) return std::nullopt;
    const std::string info = read(*dataAt, *dataSize);
    return VersionTextFromInfo(Bytes(info), fileVersion);
}

std::optional<std::string> VersionTextFromImage(std::string_view image, bool fileVersion) {
    return VersionTextFrom(
        [image](size_t at, size_t length) {
            return at < image.size() ? std::string(image.substr(at, length)) : std::string();
        },
        fileVersion);
}

std::optional<std::string> ReadVersionText(const std::string& path, bool fileVersion) {
    fs::File file;
    if (!file.Open(path, fs::File::Mode::ReadShared)) return std::nullopt;
    return VersionTextFrom(
        [&file](size_t at, size_t length) {
            std::string bytes(length, '\0');
            if (!file.Seek(at)) return std::string();
            const int64_t got = file.Read(bytes.data(), bytes.size());
            bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
            return bytes;
        },
        fileVersion);
}

}  // namespace project
