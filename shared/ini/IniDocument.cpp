// The in-memory INI document: decoding, line rules, lookups and encoding on save.
#include "shared/ini/IniDocument.h"

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace ini {
namespace {

// The byte-order marks that DecodeText looks for at the start of the bytes and EncodeText puts in
// front of UTF-8 with mark and of both UTF-16 forms.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Swaps each pair of bytes, so UTF-16 BE becomes LE and back again (bytes 00 41 become 41 00); an
// odd last byte stays where it is.
std::string SwapByteOrder(std::string_view bytes) {
    std::string out(bytes);
    for (size_t i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
    return out;
}

// A value as one line: CR and LF become spaces.
std::string OneLine(std::string_view s) {
    // Names and values pass through this before they are stored, so a written text can never begin
    // a new line when the document is serialized.
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

// A section or key name as it will read back: one line, without surrounding blanks.
std::string NameLine(std::string_view s) { return text::Trim(OneLine(s)); }

// The section name of a header line "[name]" (surrounding blanks ignored), or nothing.
std::optional<std::string> HeaderName(std::string_view trimmed) {
    // Text after the first "]" is ignored, so "[Files] ; note" names "Files". A line "[abc"
    // without "]" is no header and is handled like any other line.
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    const size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return text::Trim(trimmed.substr(1, close - 1));
}

// Every line ends in CRLF, the last one too, so a serialized document always ends with a line
// break.
void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

}  // namespace

// Sets encoding on every path. UTF-16 BE is swapped to LE and goes through the LE converter, so
// one conversion serves both byte orders.
std::string DecodeText(std::string_view bytes, Encoding& encoding) {
    if (bytes.starts_with(kUtf8Bom)) {
        encoding = Encoding::Utf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
        // Stray invalid bytes become their Windows-1252 characters so that the text stays UTF-8.
        return text::IsValidUtf8(bytes) ? std::string(bytes) : text::WideToUtf8(text::Utf8ToWide(bytes));
    }
    if (bytes.starts_with(kUtf16LeBom)) {
        encoding = Encoding::Utf16Le;
        return text::Utf16LeToUtf8(bytes.substr(kUtf16LeBom.size()));
    }
    if (bytes.starts_with(kUtf16BeBom)) {
        encoding = Encoding::Utf16Be;
        return text::Utf16LeToUtf8(SwapByteOrder(bytes.substr(kUtf16BeBom.size())));
    }
    // Text without a mark that passes the UTF-8 check is kept byte for byte and marked Utf8, so a
    // save with keepEncoding writes it back without a mark.
    if (text::IsValidUtf8(bytes)) {
        encoding = Encoding::Utf8;
        return std::string(bytes);
    }
    encoding = Encoding::Ansi;
    return text::AnsiToUtf8(bytes);
}

// Utf8Bom leaves the switch and takes the final return.
std::string EncodeText(const std::string& utf8, Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8: return utf8;
        case Encoding::Utf16Le: return std::string(kUtf16LeBom) + text::Utf8ToUtf16Le(utf8);
        case Encoding::Utf16Be: return std::string(kUtf16BeBom) + SwapByteOrder(text::Utf8ToUtf16Le(utf8));
        case Encoding::Ansi: return text::Utf8ToAnsi(utf8);
        case Encoding::Utf8Bom: break;
    }
    return std::string(kUtf8Bom) + utf8;
}

// Only an optional sign and digits: values are stored untrimmed, so "key = 5" holds " 5", which is
// no integer here and gives the read's default. "+" or "-" alone is rejected.
std::optional<int64_t> ParseInteger(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // Accumulated as a negative number so that INT64_MIN fits.
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Stops before value * 10 - digit would drop below INT64_MIN. After 922337203685477580, a
        // last digit 8 reaches INT64_MIN exactly; a 9 fails this test.
        if (value < (INT64_MIN + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // "9223372036854775808" reaches INT64_MIN but has no positive counterpart, so it is
        // rejected.
        if (value == INT64_MIN) return std::nullopt;
        value = -value;
    }
    return value;
}

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument doc;
    const std::string content = DecodeText(bytes, doc.encoding_);
    std::vector<std::string> pending;  // non-key lines waiting for the entry or header below them
    // Empty until the first header: until then even lines with "=" are kept as plain lines and
    // hold no keys.
    std::optional<size_t> current;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = content.size();
        const std::string_view line(content.data() + pos, end - pos);
        pos = end;
        // CRLF, a lone LF or a lone CR each end one line.
        if (pos < content.size() && content[pos] == '\r') ++pos;
        if (pos < content.size() && content[pos] == '\n') ++pos;

        // The trimmed text only decides what the line is; the untrimmed line is what gets kept, so
        // its blanks survive a save.
        const std::string trimmed = text::Trim(line);
        if (trimmed.empty() || trimmed.front() == ';') {
            pending.emplace_back(line);
        } else if (std::optional<std::string> name = HeaderName(trimmed)) {
            // The repeated header line itself is not stored: a save writes that section's keys
            // under its first header only.
            auto found = doc.sectionIndex_.find(text::UpperCase(*name));
            if (found != doc.sectionIndex_.end()) {
                current = found->second;  // a repeated header: its lines go on with the next entry
                continue;
            }
            current = doc.sections_.size();
            doc.sectionIndex_.emplace(text::UpperCase(*name), *current);
            // The name is kept as read (trimmed) for writing back; only the index key is
            // upper-cased.
            doc.sections_.push_back(Section{std::move(*name), {}, std::move(pending)});
            // keyIndex_ must grow with sections_, since both are looked up by the same position.
            doc.keyIndex_.emplace_back();
            pending.clear();
        } else if (const size_t eq = line.find('='); current && eq != std::string_view::npos) {
            // The key loses its surrounding blanks; the value keeps everything after the first
            // "=", blanks included.
            doc.AppendEntry(
                *current, Entry{text::Trim(line.substr(0, eq)), std::string(line.substr(eq + 1)), std::move(pending)});
            pending.clear();
        } else {
            pending.emplace_back(line);
        }
    }
    doc.trailingLines_ = std::move(pending);
    return doc;
}

// Fails only when the file cannot be read; any bytes parse into some document.
std::optional<IniDocument> IniDocument::Load(const std::string& path) {
    std::optional<std::string> bytes = fs::ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return Parse(*bytes);
}

std::string IniDocument::Serialize(bool keepEncoding) const {
    return SerializeIn(keepEncoding ? encoding_ : Encoding::Utf8Bom);
}

std::string IniDocument::SerializeIn(Encoding encoding) const {
    std::string out;
    // Headers and entries are rebuilt as "[name]" and "key=value", so blanks around names or text
    // after "]" on read are not reproduced; only non-key lines come back verbatim.
    for (const Section& section : sections_) {
        for (const std::string& line : section.leadingLines) AppendLine(out, line);
        AppendLine(out, "[" + section.name + "]");
        for (const Entry& entry : section.entries) {
            for (const std::string& line : entry.leadingLines) AppendLine(out, line);
            out.append(entry.key);
            out.push_back('=');
            AppendLine(out, entry.value);
        }
    }
    for (const std::string& line : trailingLines_) AppendLine(out, line);
    return EncodeText(out, encoding);
}

bool IniDocument::Save(const std::string& path, bool keepEncoding) const {
    // Written beside the target and renamed over it, so a failed write leaves the old file whole.
    const std::string temporary = path + ".vtmp";
    // Fails when either the write or the rename fails.
    if (!fs::WriteWholeFile(temporary, Serialize(keepEncoding)) || !fs::RenameReplace(temporary, path)) {
        fs::RemoveFile(temporary);
        return false;
    }
    return true;
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniDocument::HasKey(std::string_view section, std::string_view key) const {
    return FindEntry(section, key) != nullptr;
}

// The pointer points into sections_ and is valid only until a write adds a section or a section is
// erased.
const Section* IniDocument::FindSection(std::string_view section) const {
    auto found = sectionIndex_.find(text::UpperCase(section));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

size_t IniDocument::KeyCount(std::string_view section) const {
    const Section* s = FindSection(section);
    return s ? s->entries.size() : 0;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const Entry* entry = FindEntry(section, key);
    return std::string(entry ? std::string_view(entry->value) : def);
}

bool IniDocument::ReadFlag(std::string_view section, std::string_view key, bool def) const {
    const Entry* entry = FindEntry(section, key);
    // "yes" or "true" are no integers and give the default.
    std::optional<int64_t> value = entry ? ParseInteger(entry->value) : std::nullopt;
    return value ? *value != 0 : def;
}

int64_t IniDocument::ReadInteger(std::string_view section, std::string_view key, int64_t def) const {
    const Entry* entry = FindEntry(section, key);
    std::optional<int64_t> value = entry ? ParseInteger(entry->value) : std::nullopt;
    return value.value_or(def);
}

// No sign allowed; "18446744073709551616" fails the overflow test on its last digit and gives the
// default.
uint64_t IniDocument::ReadDecimal(std::string_view section, std::string_view key, uint64_t def) const {
    const Entry* entry = FindEntry(section, key);
    if (!entry || entry->value.empty()) return def;
    uint64_t value = 0;
    for (char c : entry->value) {
        if (c < '0' || c > '9') return def;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return def;
        value = value * 10 + digit;
    }
    return value;
}

// An existing key is changed in place, keeping its spelling and the lines above it; a new key goes
// to the end of its section.
void IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Section& s = SectionForWrite(section);
    // The position comes from the pointer offset, valid because SectionForWrite returns an element
    // of sections_.
    const size_t sectionIndex = static_cast<size_t>(&s - sections_.data());
    const std::string name = NameLine(key);
    auto found = keyIndex_[sectionIndex].find(text::UpperCase(name));
    if (found != keyIndex_[sectionIndex].end()) {
        s.entries[found->second].value = OneLine(value);
    } else {
        AppendEntry(sectionIndex, Entry{name, OneLine(value), {}});
    }
}

void IniDocument::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniDocument::WriteFlag(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniDocument::EraseKey(std::string_view section, std::string_view key) {
    auto found = sectionIndex_.find(text::UpperCase(section));
    if (found == sectionIndex_.end()) return;
    const size_t i = found->second;
    const std::string upper = text::UpperCase(key);
    if (!keyIndex_[i].contains(upper)) return;
    // Removes every entry of that key, later duplicates too; the positions of the entries after
    // them shift, so the index is rebuilt.
    std::erase_if(sections_[i].entries, [&](const Entry& e) { return text::UpperCase(e.key) == upper; });
    RebuildKeyIndex(i);
}

void IniDocument::EraseSection(std::string_view section) {
    auto found = sectionIndex_.find(text::UpperCase(section));
    if (found == sectionIndex_.end()) return;
    // The section goes together with the lines kept above its header. Every later section moves
    // down by one, so both indexes are rebuilt.
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(found->second));
    RebuildIndex();
}

Section* IniDocument::FindSectionMutable(std::string_view section) {
    auto found = sectionIndex_.find(text::UpperCase(section));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const Entry* IniDocument::FindEntry(std::string_view section, std::string_view key) const {
    auto foundSection = sectionIndex_.find(text::UpperCase(section));
    if (foundSection == sectionIndex_.end()) return nullptr;
    const Index& keys = keyIndex_[foundSection->second];
    auto foundKey = keys.find(text::UpperCase(key));
    return foundKey == keys.end() ? nullptr : &sections_[foundSection->second].entries[foundKey->second];
}

Section& IniDocument::SectionForWrite(std::string_view section) {
    const std::string name = NameLine(section);
    if (Section* s = FindSectionMutable(name)) return *s;
    Section created{name, {}, {}};
    // The first section of an empty document gets no lines above it.
    if (!sections_.empty() || !trailingLines_.empty()) {
        // A new section follows the text so far after one blank line; lines that ended the file
        // stay above it.
        created.leadingLines = std::move(trailingLines_);
        trailingLines_.clear();
        // A blank line is added only when the last kept line is not already blank, so repeated
        // writes do not pile up empty lines.
        if (created.leadingLines.empty() || !text::Trim(created.leadingLines.back()).empty()) {
            created.leadingLines.emplace_back();
        }
    }
    sectionIndex_.emplace(text::UpperCase(name), sections_.size());
    sections_.push_back(std::move(created));
    keyIndex_.emplace_back();
    return sections_.back();
}

void IniDocument::AppendEntry(size_t sectionIndex, Entry entry) {
    Section& s = sections_[sectionIndex];
    // emplace leaves an existing key alone, so for a duplicate the index keeps pointing at the
    // first entry, which reads and writes then use.
    keyIndex_[sectionIndex].emplace(text::UpperCase(entry.key), s.entries.size());  // keeps the first
    s.entries.push_back(std::move(entry));
}

void IniDocument::RebuildKeyIndex(size_t sectionIndex) {
    Index& keys = keyIndex_[sectionIndex];
    keys.clear();
    const std::vector<Entry>& entries = sections_[sectionIndex].entries;
    // emplace keeps the first entry of each key, the same rule AppendEntry keeps.
    for (size_t k = 0; k < entries.size(); ++k) keys.emplace(text::UpperCase(entries[k].key), k);
}

void IniDocument::RebuildIndex() {
    sectionIndex_.clear();
    // Resized before the loop so RebuildKeyIndex can address each position.
    keyIndex_.assign(sections_.size(), {});
    for (size_t i = 0; i < sections_.size(); ++i) {
        sectionIndex_.emplace(text::UpperCase(sections_[i].name), i);
        RebuildKeyIndex(i);
    }
}

}  // namespace ini
