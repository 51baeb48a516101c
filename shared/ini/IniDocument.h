// An INI document held wholly in memory: the project file, the Setup configuration file, language
// files and the uninstall log all use it.
//
// Rules: section and key names compare without regard to case (Windows' rules, see text::UpperCase);
// a key's value is everything after the first "=" of its line; sections and keys keep the order in
// which they were read or first written. Reads UTF-8 with or without byte-order mark, UTF-16 LE/BE
// with byte-order mark, and otherwise the ANSI code page (the system's on Windows, Windows-1252
// elsewhere) when the bytes are not valid UTF-8. Writes UTF-8 with byte-order mark and CRLF, or the
// encoding it was read in when asked to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Ansi };

struct Entry {
    std::string key;
    std::string value;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
};

class IniDocument {
public:
    IniDocument() = default;

    static IniDocument Parse(std::string_view bytes);
    static std::optional<IniDocument> Load(const std::string& path);

    // UTF-8 with BOM and CRLF unless keepEncoding asks for the encoding the document was read in.
    std::string Serialize(bool keepEncoding = false) const;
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
    Section* FindSectionMutable(std::string_view section);

    std::vector<Section> sections_;
    Encoding encoding_ = Encoding::Utf8Bom;
};

// The integer rule shared by flag and integer reads: optional sign, decimal digits, nothing else.
std::optional<int64_t> ParseInteger(std::string_view text);

}  // namespace ini
