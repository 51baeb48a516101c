// An INI document held wholly in memory: the project file, the Setup configuration file, language
// files and the uninstall log all use it.
//
// Rules: section and key names compare without regard to case (Windows' rules, see text::UpperCase);
// a key's value is everything after the first "=" of its line; sections and keys keep the order in
// which they were read or first written. Reads UTF-8 with or without byte-order mark, UTF-16 LE/BE
// with byte-order mark, and otherwise the ANSI code page (the system's on Windows, Windows-1252
// elsewhere) when the bytes are not valid UTF-8. Writes UTF-8 with byte-order mark and CRLF, or the
// encoding it was read in when asked to.
//
// Lines that are not keys: comment lines (";"), blank lines and any other line without "=" are kept
// with the entry or section header below them and written back in place, so that a file read and
// saved again keeps them. Lines before the first section header hold no keys (the key reads of a
// section never see them) but are kept the same way. A section header that repeats an earlier
// section's name adds its keys to that earlier section. Of two equal keys in a section the first
// is read and written; both stay in the file.
//
// Names and values are single lines: a CR or LF given to a write is stored as a space, so no value
// can open new keys or sections in the file. Written names lose surrounding blanks, as read names do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ini {

enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Ansi };

// A text file's bytes as UTF-8 and the encoding they were found in: the byte-order mark's, else
// UTF-8 when the bytes are valid UTF-8, else the ANSI code page. EncodeText writes UTF-8 text back
// in an encoding (with its byte-order mark).
std::string DecodeText(std::string_view bytes, Encoding& encoding);
std::string EncodeText(const std::string& utf8, Encoding encoding);

struct Entry {
    std::string key;
    std::string value;
    std::vector<std::string> leadingLines;  // non-key lines just above this entry, as read
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::vector<std::string> leadingLines;  // non-key lines just above the header, as read
};

class IniDocument {
public:
    IniDocument() = default;

    static IniDocument Parse(std::string_view bytes);
    static std::optional<IniDocument> Load(const std::string& path);

    // UTF-8 with BOM and CRLF unless keepEncoding asks for the encoding the document was read in.
    std::string Serialize(bool keepEncoding = false) const;
    std::string SerializeIn(Encoding encoding) const;
    bool Save(const std::string& path, bool keepEncoding = false) const;

    Encoding SourceEncoding() const { return encoding_; }

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    const std::vector<Section>& Sections() const { return sections_; }
    const Section* FindSection(std::string_view section) const;
    size_t KeyCount(std::string_view section) const;

    // Raw text; the default when the key is absent.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // Flag: any integer other than 0 is true; absent or not an integer gives the default.
    bool ReadFlag(std::string_view section, std::string_view key, bool def) const;
    // Integer: decimal, possibly negative; absent or not an integer gives the default.
    int64_t ReadInteger(std::string_view section, std::string_view key, int64_t def) const;
    // Decimal text (a byte count): absent or not a number gives the default.
    uint64_t ReadDecimal(std::string_view section, std::string_view key, uint64_t def) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int64_t value);
    void WriteFlag(std::string_view section, std::string_view key, bool value);
    void EraseKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

private:
    // Upper-cased names to positions: sections in sections_, and per section its first entry of
    // each key.
    using Index = std::unordered_map<std::string, size_t>;

    Section* FindSectionMutable(std::string_view section);
    const Entry* FindEntry(std::string_view section, std::string_view key) const;
    Section& SectionForWrite(std::string_view section);
    void AppendEntry(size_t sectionIndex, Entry entry);
    void RebuildKeyIndex(size_t sectionIndex);
    void RebuildIndex();

    std::vector<Section> sections_;
    std::vector<Index> keyIndex_;  // parallel to sections_
    Index sectionIndex_;
    std::vector<std::string> trailingLines_;  // non-key lines after the last entry
    Encoding encoding_ = Encoding::Utf8Bom;
};

// The integer rule shared by flag and integer reads: optional sign, decimal digits, nothing else.
std::optional<int64_t> ParseInteger(std::string_view text);

}  // namespace ini
