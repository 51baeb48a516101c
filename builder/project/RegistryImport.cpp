/*
 * Turns a registry export file into registry-list rows. The bytes are decoded to UTF-8, joined
 * into logical lines where a trailing backslash continues a value, and read in order: a bracketed
 * line sets the current key and a value line is split into name and data, which ReadData converts.
 * Deleted keys, deleted values and unsupported types go into `skipped` and the import goes on; any
 * other problem discards rows and skipped and returns only the error with its line number.
 */
#include "builder/project/RegistryImport.h"

#include <cstdint>
#include <optional>

#include "shared/text/Text.h"

namespace project {
namespace {

using Problem = RegistryImportProblem;

// Either header may appear anywhere and switches how later hex(1) and hex(2) data are read.
constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view kVersion4Header = "REGEDIT4";

// One logical line: a value continued with a trailing "\" is joined with the lines that follow.
struct LogicalLine {
    int number = 0;
    std::string text;
};

// The file as UTF-8 text and whether string data in hex form is UTF-16 (version 5) or ANSI.
struct DecodedFile {
    std::string text;
    bool utf16Data = false;
};

// A UTF-16 LE or UTF-8 byte order mark sets UTF-16 string data; without one, text that is not
// valid UTF-8 is taken as ANSI. A header line read later overrides this choice.
DecodedFile Decode(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return {text::Utf16LeToUtf8(bytes.substr(2)), true};
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return {std::string(bytes.substr(3)), true};
    return {text::IsValidUtf8(bytes) ? std::string(bytes) : text::AnsiToUtf8(bytes), false};
}

// Carriage returns are trimmed too, so CRLF endings do not hide a trailing backslash.
std::string TrimBlanks(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return "";
    size_t end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(begin, end - begin + 1));
}

// Splits into logical lines; false (with the line in `unfinished`) when the file ends inside a
// continued value.
bool SplitLines(const std::string& text, std::vector<LogicalLine>& lines, int& unfinished) {
    // open is the logical line being built; it keeps the number of its first physical line, which
    // errors report.
    std::optional<LogicalLine> open;
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = TrimBlanks(std::string_view(text).substr(pos, end - pos));
        ++number;
        pos = end + 1;
        bool continued = !line.empty() && line.back() == '\\';
        if (continued) line.pop_back();
        if (open) {
            open->text += line;
        } else {
            open = LogicalLine{number, line};
        }
        if (!continued) {
            lines.push_back(std::move(*open));
            open.reset();
        }
    }
    // A last line ending in a backslash leaves open set.
    if (open) {
        unfinished = open->number;
        return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "01,ff, a0" -> the bytes; nullopt when it is not byte pairs separated by commas.
std::optional<std::string> HexBytes(std::string_view data) {
    std::string bytes;
    std::string compact;
    for (char c : data)
        if (c != ' ' && c != '\t') compact += c;
    if (compact.empty()) return bytes;
    size_t pos = 0;
    while (true) {
        if (pos + 2 > compact.size()) return std::nullopt;
        int high = HexDigit(compact[pos]), low = HexDigit(compact[pos + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        pos += 2;
        if (pos == compact.size()) return bytes;
        if (compact[pos] != ',') return std::nullopt;
        ++pos;
    }
}

// Lower-case pairs joined by commas, no blanks: bytes 0x01, 0xAB give "01,ab".
std::string HexText(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ',';
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// String data stored as bytes: UTF-16 in version 5 files, ANSI in version 4; ends at the first NUL.
std::string BytesToString(const std::string& bytes, bool utf16) {
    // Without a NUL, find returns npos and substr keeps every byte.
    if (!utf16) return text::AnsiToUtf8(bytes.substr(0, bytes.find('\0')));
    // An odd last byte is dropped, and the first 00 00 unit at an even offset ends the text.
    size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i)
        if (bytes[2 * i] == '\0' && bytes[2 * i + 1] == '\0') {
            units = i;
            break;
        }
    return text::Utf16LeToUtf8(std::string_view(bytes).substr(0, 2 * units));
}

// Reads a quoted text starting at s[pos] == '"', undoing the "\\" and "\"" escapes; pos ends after
// the closing quote.
std::optional<std::string> Quoted(std::string_view s, size_t& pos) {
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < s.size() && (s[pos + 1] == '\\' || s[pos + 1] == '"')) c = s[++pos];
        out += c;
    }
    // No closing quote: the caller gets nullopt, with pos left at the end.
    return std::nullopt;
}

struct Value {
    std::string type;
    std::string data;
};

// The registry list's type and data for the text after "=", or the problem it has.
Problem ReadData(std::string_view data, bool utf16, Value& value) {
    if (data == "-") return Problem::DeletedValue;
    if (!data.empty() && data[0] == '"') {
        size_t pos = 0;
        std::optional<std::string> s = Quoted(data, pos);
        // Text after the closing quote makes the whole string bad.
        if (!s || pos != data.size()) return Problem::BadString;
        value = {"REG_SZ", *s};
        return Problem::None;
    }
    size_t colon = data.find(':');
    if (colon == std::string_view::npos) return Problem::UnknownLine;
    // The prefix is upper-cased, so "dword:" and "hex(2):" match.
    std::string prefix = text::UpperCase(TrimBlanks(data.substr(0, colon)));
    std::string_view rest = data.substr(colon + 1);
    if (prefix == "DWORD") {
        std::string digits = TrimBlanks(rest);
        // Up to 8 hex digits fit in 32 bits; the value is kept as signed decimal, "ffffffff"
        // giving "-1".
        if (digits.empty() || digits.size() > 8) return Problem::BadDword;
        uint32_t n = 0;
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0) return Problem::BadDword;
            n = n * 16 + static_cast<uint32_t>(d);
        }
        value = {"REG_DWORD", std::to_string(static_cast<int32_t>(n))};
        return Problem::None;
    }
    // rfind with position 0 is a starts-with test.
    if (prefix != "HEX" && prefix.rfind("HEX(", 0) != 0) return Problem::UnknownLine;
    std::optional<std::string> bytes = HexBytes(rest);
    if (!bytes) return Problem::BadHex;
    if (prefix == "HEX" || prefix == "HEX(3)") {
        value = {"REG_BINARY", HexText(*bytes)};
    } else if (prefix == "HEX(1)") {
        value = {"REG_SZ", BytesToString(*bytes, utf16)};
    } else if (prefix == "HEX(2)") {
        value = {"REG_EXPAND_SZ", BytesToString(*bytes, utf16)};
    } else if (prefix == "HEX(4)" && bytes->size() == 4) {
        uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = n * 256 + static_cast<unsigned char>((*bytes)[i]);
        value = {"REG_DWORD", std::to_string(static_cast<int32_t>(n))};
    } else {
        return Problem::UnsupportedType;
    }
    return Problem::None;
}

// These three problems skip one line and the import goes on; every other problem ends it.
bool IsSkip(Problem p) {
    return p == Problem::DeletedKey || p == Problem::DeletedValue || p == Problem::UnsupportedType;
}

}  // namespace

RegistryImport ReadRegistryExport(std::string_view fileBytes) {
    RegistryImport result;
    DecodedFile file = Decode(fileBytes);
    std::vector<LogicalLine> lines;
    int unfinished = 0;
    if (!SplitLines(file.text, lines, unfinished)) {
        result.error = {unfinished, Problem::UnfinishedValue};
        return result;
    }
    bool utf16 = file.utf16Data;
    // nullopt until the first key line, which makes a value before it ValueOutsideKey.
    std::optional<std::string> key;  // the key of the lines that follow; empty string for a deleted key
    // Clearing here means the caller gets either rows and skipped notes, or an error with nothing
    // else.
    auto fail = [&](int line, Problem problem) {
        result.rows.clear();
        result.skipped.clear();
        result.error = {line, problem};
        return result;
    };
    for (const LogicalLine& line : lines) {
        const std::string& s = line.text;
        if (s.empty() || s[0] == ';') continue;
        if (s == kVersion5Header || s == kVersion4Header) {
            utf16 = s == kVersion5Header;
            continue;
        }
        if (s[0] == '[') {
            // The size check rejects "[]"; "[-]" passes it but then names no key.
            if (s.back() != ']' || s.size() < 3) return fail(line.number, Problem::BadKeyLine);
            bool deleted = s[1] == '-';
            std::string name = TrimBlanks(std::string_view(s).substr(deleted ? 2 : 1, s.size() - (deleted ? 3 : 2)));
            if (name.empty()) return fail(line.number, Problem::BadKeyLine);
            key = deleted ? "" : name;
            if (deleted) result.skipped.push_back({line.number, Problem::DeletedKey});
            continue;
        }
        if (s[0] != '@' && s[0] != '"') return fail(line.number, Problem::UnknownLine);
        if (!key) return fail(line.number, Problem::ValueOutsideKey);
        size_t pos = 0;
        std::string name;
        // "@" is the default value, so its name stays empty.
        if (s[0] == '@') {
            pos = 1;
        } else {
            std::optional<std::string> quoted = Quoted(s, pos);
            if (!quoted) return fail(line.number, Problem::BadValueName);
            name = *quoted;
        }
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
        if (pos >= s.size() || s[pos] != '=') return fail(line.number, Problem::BadValueName);
        Value value;
        Problem problem = ReadData(TrimBlanks(std::string_view(s).substr(pos + 1)), utf16, value);
        // Data is checked before the deleted-key test, so a malformed value under a deleted key
        // still fails the import.
        if (problem != Problem::None && !IsSkip(problem)) return fail(line.number, problem);
        if (key->empty()) continue;  // values under a deleted key: the key's note covers them
        if (problem != Problem::None) {
            result.skipped.push_back({line.number, problem});
            continue;
        }
        // Every imported row gets the same three fixed trailing column values.
        result.rows.push_back({*key, name, value.type, value.data, "Yes", "Yes", "Default"});
    }
    return result;
}

// Text for each problem, for use in messages; None gives an empty string.
std::string_view DescribeRegistryImportProblem(RegistryImportProblem problem) {
    switch (problem) {
        case Problem::None: return "";
        case Problem::ValueOutsideKey: return "a value before the first key";
        case Problem::BadKeyLine: return "a key line that is not closed with \"]\" or names no key";
        case Problem::BadValueName: return "a value name that is not closed with a quote or not followed by \"=\"";
        case Problem::BadString: return "string data that is not closed with a quote";
        case Problem::BadDword: return "DWORD data that is not a hexadecimal number of up to 8 digits";
        case Problem::BadHex: return "binary data that are not byte pairs separated by commas";
        case Problem::UnfinishedValue: return "the file ends inside a value continued with \"\\\"";
        case Problem::UnknownLine: return "a line that is not a key, a value or a comment";
        case Problem::DeletedKey: return "a key the file deletes";
        case Problem::DeletedValue: return "a value the file deletes";
        case Problem::UnsupportedType: return "a value type the registry list cannot hold";
    }
    return "";
}

}  // namespace project
