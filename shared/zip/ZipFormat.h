// The ZIP records this code reads and writes, and little-endian field access. Only what an archive
// without ZIP64 needs:
//
//   [local header 30 + name][data] ... [central header 46 + name + extra + comment] ... [end record 22 + comment]
//
// Offsets in the records are relative to the archive start.
#pragma once

#include <cstdint>
#include <cstring>

namespace zip::format {

inline constexpr uint32_t kLocalSignature = 0x04034b50;
inline constexpr uint32_t kCentralSignature = 0x02014b50;
inline constexpr uint32_t kEndSignature = 0x06054b50;
inline constexpr uint32_t kZip64LocatorSignature = 0x07064b50;

inline constexpr size_t kLocalHeaderSize = 30;
inline constexpr size_t kCentralHeaderSize = 46;
inline constexpr size_t kEndRecordSize = 22;
inline constexpr size_t kZip64LocatorSize = 20;
inline constexpr size_t kMaxCommentSize = 0xFFFF;

inline constexpr uint16_t kMethodStored = 0;
inline constexpr uint16_t kMethodDeflate = 8;

inline constexpr uint16_t kFlagEncrypted = 1u << 0;
inline constexpr uint16_t kFlagDataDescriptor = 1u << 3;
inline constexpr uint16_t kFlagStrongEncryption = 1u << 6;
inline constexpr uint16_t kFlagUtf8 = 1u << 11;

inline constexpr uint16_t kVersion20 = 20;  // needed to extract: Deflate
// Made by: Windows NTFS (host 10), version 2.0. With host 0 (MS-DOS) Info-ZIP's unzip reads names
// as OEM code page text even when they are flagged UTF-8.
inline constexpr uint16_t kMadeByWindows = (10 << 8) | 20;
inline constexpr uint32_t kDosArchiveAttribute = 0x20;

// Largest values a field may hold without ZIP64 (all-ones marks a ZIP64 field).
inline constexpr uint64_t kMax32 = 0xFFFFFFFEu;
inline constexpr uint64_t kMaxEntries = 0xFFFEu;

// Local header field offsets.
inline constexpr size_t kLocalCrcOffset = 14;

inline uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline unsigned char* Put16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    return p + 2;
}
inline unsigned char* Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
    return p + 4;
}

}  // namespace zip::format
