// Layout read here (little-endian):
//   ShellLinkHeader   76 bytes: HeaderSize 0x4C, LinkCLSID, LinkFlags @20, FileAttributes @24, three
//                     times @28, FileSize @52, IconIndex @56, ShowCommand @60, HotKey, reserved
//   LinkTargetIDList  if HasLinkTargetIDList (0x1): u16 size, then that many bytes
//   LinkInfo          if HasLinkInfo (0x2): u32 size (whole block), header size, flags,
//                     VolumeIDOffset, LocalBasePathOffset, CommonNetworkRelativeLinkOffset,
//                     CommonPathSuffixOffset[, LocalBasePathOffsetUnicode, CommonPathSuffixOffsetUnicode
//                     when the header size is 0x24 or more]; offsets from the block's start
//   StringData        each present in this order: NAME (0x4), RELATIVE_PATH (0x8), WORKING_DIR
//                     (0x10), COMMAND_LINE_ARGUMENTS (0x20), ICON_LOCATION (0x40); u16 count of
//                     characters, UTF-16 when IsUnicode (0x80), else code-page bytes (Wine counts
//                     and writes a terminating NUL too)
#include "tests/support/LnkReader.h"

#include "shared/text/Text.h"

namespace testing_support {
namespace {

class Bytes {
public:
    explicit Bytes(const std::string& b) : b_(b) {}
    bool Has(size_t at, size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
    uint32_t U16(size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    // A NUL-terminated string starting at `at`, one byte or two bytes a character.
    std::optional<std::string> Terminated(size_t at, size_t end, bool wide) const {
        size_t unit = wide ? 2 : 1;
        for (size_t p = at; p + unit <= end && Has(p, unit); p += unit)
            if ((wide ? U16(p) : Byte(p)) == 0) return Text(at, (p - at) / unit, wide);
        return std::nullopt;
    }
    std::string Text(size_t at, size_t characters, bool wide) const {
        std::string raw = b_.substr(at, characters * (wide ? 2 : 1));
        return wide ? text::Utf16LeToUtf8(raw) : text::AnsiToUtf8(raw);
    }

private:
    uint32_t Byte(size_t at) const { return static_cast<unsigned char>(b_[at]); }
    const std::string& b_;
};

constexpr uint32_t kHasIdList = 0x1, kHasLinkInfo = 0x2, kIsUnicode = 0x80, kRunAsUser = 0x2000;

// LinkInfo's target path: the Unicode local base path when there is one, else the ANSI one, each
// followed by the common path suffix.
std::optional<std::string> LinkInfoTarget(const Bytes& b, size_t start, size_t size) {
    if (size < 0x1C || !b.Has(start, size)) return std::nullopt;
    size_t end = start + size;
    uint32_t headerSize = b.U32(start + 4);
    uint32_t localBase = b.U32(start + 16), suffix = b.U32(start + 24);
    std::optional<std::string> base, tail;
    if (headerSize >= 0x24 && size >= 0x24 && b.U32(start + 28) != 0) {
        base = b.Terminated(start + b.U32(start + 28), end, true);
        uint32_t suffixWide = b.U32(start + 32);
        tail = suffixWide ? b.Terminated(start + suffixWide, end, true) : std::string();
    } else if (localBase != 0) {
        base = b.Terminated(start + localBase, end, false);
        tail = suffix ? b.Terminated(start + suffix, end, false) : std::string();
    }
    if (!base || !tail) return std::string();
    return *base + *tail;
}

}  // namespace

std::optional<LnkContents> ReadLnk(const std::string& bytes) {
    Bytes b(bytes);
    if (!b.Has(0, 76) || b.U32(0) != 0x4C || b.U32(4) != 0x00021401) return std::nullopt;
    LnkContents out;
    out.flags = b.U32(20);
    out.iconIndex = static_cast<int32_t>(b.U32(56));
    out.showCommand = b.U32(60);
    out.runAsAdministrator = (out.flags & kRunAsUser) != 0;
    size_t at = 76;
    if (out.flags & kHasIdList) {
        if (!b.Has(at, 2)) return std::nullopt;
        at += 2 + b.U16(at);
    }
    if (out.flags & kHasLinkInfo) {
        if (!b.Has(at, 4)) return std::nullopt;
        size_t size = b.U32(at);
        std::optional<std::string> target = LinkInfoTarget(b, at, size);
        if (!target) return std::nullopt;
        out.target = *target;
        at += size;
    }
    bool wide = (out.flags & kIsUnicode) != 0;
    std::string* strings[] = {&out.description, &out.relativePath, &out.workingFolder, &out.arguments,
                              &out.iconLocation};
    for (int i = 0; i < 5; ++i) {
        if (!(out.flags & (0x4u << i))) continue;
        if (!b.Has(at, 2)) return std::nullopt;
        size_t count = b.U16(at);
        at += 2;
        if (!b.Has(at, count * (wide ? 2 : 1))) return std::nullopt;
        *strings[i] = b.Text(at, count, wide);
        // Wine's writer counts a terminating NUL that the format does not have.
        if (!strings[i]->empty() && strings[i]->back() == '\0') strings[i]->pop_back();
        at += count * (wide ? 2 : 1);
    }
    if (out.target.empty()) out.target = out.relativePath;
    return out;
}

}  // namespace testing_support
